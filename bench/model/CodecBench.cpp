// One login reply through the whole reply road and back: encode the packet (message
// JSON, zlib, Base64, packet JSON, zlib, Base64), then decode it (the same in reverse,
// with the "_class" lookup) and decode the configuration text it carries.
#include <benchmark/benchmark.h>

#include <string>

#include "model/codec/JsonUtil.h"
#include "model/codec/TypeRegistry.h"
#include "model/response/ResponsePacket.h"

namespace {

// The login reply's shape: five texts, four of them compressed payloads.
class LoginReply : public model::ResponseMessage {
 public:
  LoginReply() : ResponseMessage(kTypeName, model::Text("SUCCESS")) {}
  model::Text responsePlayerID;
  model::Text responsePlayerData;
  model::Text responseGameConfigData;
  model::Text responseReconnectTableData;
  model::Text responseReconnectMatchData;
  MODEL_RECORD(LoginReply, ResponseMessage, "bench.response.LoginReply", responsePlayerID, responsePlayerData,
               responseGameConfigData, responseReconnectTableData, responseReconnectMatchData)
};

// About `bytes` of configuration JSON: store offers, as the real configuration holds.
std::string ConfigurationJson(std::size_t bytes) {
  model::Json exchanges = model::Json::object();
  std::size_t size = 2;
  for (int i = 0; size < bytes; ++i) {
    const std::string id = "BOARD_SKIN_FOREST_" + std::to_string(i);
    exchanges[id] = {{"exchangeID", id},
                     {"categories", {"board_skin", "featured"}},
                     {"costType", "COINS"},
                     {"costAmount", 250 + i},
                     {"currenciesObtained", {{{"currencyType", "BOARD_SKIN"}, {"currencyTypeDetail", "Forest"}}}}};
    size += exchanges[id].dump().size() + id.size() + 4;
  }
  model::Json config = {{"configCurrency", {{"_id", "com.orvek.tabby.game.model.config.ConfigCurrency"},
                                            {"configCurrencyExchanges", exchanges}}}};
  return config.dump();
}

void LoginReplyRoundTrip(benchmark::State& state) {
  model::TypeRegistry::Instance().Register<LoginReply>();
  const std::string configuration = ConfigurationJson(static_cast<std::size_t>(state.range(0)));
  LoginReply reply;
  reply.responsePlayerID = "player-1";
  reply.responsePlayerData = model::CodecUtil::CompressAsString(std::string_view(R"({"_id":"player-1"})"));
  reply.responseGameConfigData = model::CodecUtil::CompressAsString(std::string_view(configuration));
  for (auto _ : state) {
    const auto wire = model::ResponsePacket(reply).ToData();
    const auto packet = model::ResponsePacket::FromData(wire);
    const auto message = std::dynamic_pointer_cast<LoginReply>(packet->GetMessage());
    const auto config = model::JsonUtil::DecompressJson<model::JsonValue>(message->responseGameConfigData);
    benchmark::DoNotOptimize(config);
  }
  state.counters["config_bytes"] = static_cast<double>(configuration.size());
}
// 4 KB, 64 KB and 1 MB of configuration.
BENCHMARK(LoginReplyRoundTrip)->Arg(4000)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
