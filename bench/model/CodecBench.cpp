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

// About 4 KB of configuration JSON: store offers, as the real configuration holds.
std::string ConfigurationJson() {
  model::Json exchanges = model::Json::object();
  for (int i = 0; exchanges.dump().size() < 4000; ++i) {
    const std::string id = "BOARD_SKIN_FOREST_" + std::to_string(i);
    exchanges[id] = {{"exchangeID", id},
                     {"categories", {"board_skin", "featured"}},
                     {"costType", "COINS"},
                     {"costAmount", 250 + i},
                     {"currenciesObtained", {{{"currencyType", "BOARD_SKIN"}, {"currencyTypeDetail", "Forest"}}}}};
  }
  model::Json config = {{"configCurrency", {{"_id", "com.orvek.tabby.game.model.config.ConfigCurrency"},
                                            {"configCurrencyExchanges", exchanges}}}};
  return config.dump();
}

void LoginReplyRoundTrip(benchmark::State& state) {
  model::TypeRegistry::Instance().Register<LoginReply>();
  const std::string configuration = ConfigurationJson();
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
BENCHMARK(LoginReplyRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
