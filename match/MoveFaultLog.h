#pragma once
// The faults found while converting the many moves of one message, said once each:
// a prompt may list thousands of moves that the board cannot place, and a line per
// move would flood the log.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace match {

class MoveFaultLog {
 public:
  void Add(const std::string& fault);
  // One error line per distinct fault, in the order first seen: as it stands when it
  // came once, else with how often and where. Then empty again.
  void Flush(const std::string& where);

 private:
  std::vector<std::pair<std::string, std::size_t>> faults_;
};

}  // namespace match
