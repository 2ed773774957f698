#pragma once

#include <array>

namespace engine {

// Most-valuable-victim / least-valuable-attacker scores for capture ordering.
struct MvvLva {
  static constexpr std::array<int, 13> VictimScore = {0, 100, 200, 300, 400, 500, 600,
                                                      100, 200, 300, 400, 500, 600};

  // Table[victim][attacker] = VictimScore[victim] + 6 - VictimScore[attacker] / 100; row 13 stays 0.
  static constexpr std::array<std::array<int, 13>, 14> Table = [] {
    std::array<std::array<int, 13>, 14> t{};
    for (int victim = 0; victim < 13; ++victim) {
      for (int attacker = 0; attacker < 13; ++attacker) {
        t[victim][attacker] = VictimScore[victim] + 6 - VictimScore[attacker] / 100;
      }
    }
    return t;
  }();

  // The table is constant data; kept so callers can prepare every engine table alike.
  static void Init() {}
};

static_assert(MvvLva::Table[5][1] == 505 && MvvLva::Table[1][5] == 101 && MvvLva::Table[0][1] == 5);

}  // namespace engine
