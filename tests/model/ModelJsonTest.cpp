/*
 * Exercises how model records become JSON text and come back, using small records declared here
 * with the same macros as real messages. Writing puts a record's own fields before those of its
 * base and adds the class name in front at the outermost level; reading uses that name to look up
 * the concrete class in TypeRegistry. The fixture therefore registers the classes before the first
 * test runs. It also fixes the time zone, because dates are written with the local offset. Later
 * tests cover scheduling, reply status, compressed messages and log text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/codec/JsonError.h"
#include "model/codec/JsonUtil.h"
#include "model/codec/Model.h"
#include "model/codec/ModelEnum.h"
#include "model/codec/TypeRegistry.h"
#include "model/request/RequestMessage.h"
#include "model/response/ResponseMessage.h"
#include "tests/model/TestTz.h"

namespace model {
namespace {

using std::chrono::milliseconds;
using std::chrono::sys_days;

// The two enums differ in how they take an unrecognised name: Mood falls back to its Unknown
// member, while Colour has none and the read fails. The order matters too, since a number in JSON
// selects by value: 2 is BLUE.
MODEL_ENUM(Colour, RED, GREEN, BLUE)
MODEL_ENUM(Mood, Happy, Unknown)

struct Spot {
  // The defaults here and in the records below are deliberately not zero, so a test can tell a
  // field the reader zeroed from one it left alone.
  std::int32_t x = 5;
  std::int32_t y = 6;
  MODEL_VALUE_RECORD(Spot, x, y)
};

class Leaf : public Model {
 public:
  Text leafName = std::string("unset");
  std::int32_t leafCount = -1;
  MODEL_RECORD(Leaf, Model, "test.Leaf", leafName, leafCount)
};

// Holds one field for each kind of value the codec handles, on top of an inherited pair. The order
// of names in MODEL_RECORD is the order in which they are written, so a change there changes the
// expected text below.
class Branch : public Leaf {
 public:
  std::int64_t branchBig = 7;
  bool branchFlag = true;
  Ref<Leaf> branchLeaf;
  List<Spot> branchSpots;
  Map<std::int32_t, Text> branchByNumber;
  OptDate branchWhen;
  Bytes branchBytes;
  Colour branchColour = Colour::GREEN;
  std::optional<Colour> branchMaybeColour;
  Mood branchMood = Mood::Happy;
  JsonValue branchAny;
  MODEL_RECORD(Branch, Leaf, "test.Branch", branchBig, branchFlag, branchLeaf, branchSpots, branchByNumber,
               branchWhen, branchBytes, branchColour, branchMaybeColour, branchMood, branchAny)
};

class TestRequest : public RequestMessage {
 public:
  // The type name goes to the base constructor, which is how a new request already has its _class
  // set.
  TestRequest() : RequestMessage(kTypeName) {}
  Text requestWord;
  Ref<TestRequest> requestInner;
  MODEL_RECORD(TestRequest, RequestMessage, "test.request.TestRequest", requestWord, requestInner)
};

class TestReply : public ResponseMessage {
 public:
  TestReply() = default;
  // Lets a test choose the status, including none at all; the reader needs the default constructor
  // instead.
  explicit TestReply(Text status) : ResponseMessage(kTypeName, std::move(status)) {}
  std::int32_t responseNumber = 3;
  MODEL_RECORD(TestReply, ResponseMessage, "test.response.TestReply", responseNumber)
};

// A second concrete reply, so that a list of base references can hold two different classes.
class OtherReply : public ResponseMessage {
 public:
  Text responseWord;
  MODEL_RECORD(OtherReply, ResponseMessage, "test.response.OtherReply", responseWord)
};

class ModelJson : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<TestRequest>();
    registry.Register<TestReply>();
    registry.Register<OtherReply>();
    // Leaf is registered although it is no message: its name must be found for the "is not a"
    // refusal to be reached. Branch is not needed here, as it is only read by its own type.
    registry.Register<Leaf>();
  }
  testing::ScopedTz tz_{"UTC-8"};  // POSIX sign: eight hours ahead of UTC
};

// Builds an instant from UTC calendar parts. At(2024, 3, 9, 1, 2, 5, 70) is 01:02:05.070 UTC,
// which the fixture's zone writes as 09:02:05.070+0800.
DateTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss, int ms) {
  return DateTime{sys_days{std::chrono::year{y} / m / d}.time_since_epoch()} + std::chrono::hours(hh) +
         std::chrono::minutes(mm) + std::chrono::seconds(ss) + milliseconds(ms);
}

TEST_F(ModelJson, ParsingKeepsKeyOrderAndARepeatedKeyKeepsItsFirstPlaceWithItsLastValue) {
  const Json read = JsonUtil::Parse(R"({"b": 1, "a": [true, null, {"z": 1.5, "y": "s"}], "b": 2, "c": {}})");
  std::vector<std::string> keys;
  for (const auto& [key, value] : read.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(read["b"], 2);
  EXPECT_EQ(read.dump(), R"({"b":2,"a":[true,null,{"z":1.5,"y":"s"}],"c":{}})");
  // A whole number written as 3.0 stays a floating value and is not shortened to 3.
  EXPECT_EQ(JsonUtil::Parse("[1, -2, 3.0, \"x\"]").dump(), R"([1,-2,3.0,"x"])");
  EXPECT_EQ(JsonUtil::Parse("  7 ").dump(), "7");
  EXPECT_THROW(JsonUtil::Parse(R"({"a": 1} x)"), JsonError);
  EXPECT_THROW(JsonUtil::Parse(R"({"a": })"), JsonError);
}

TEST_F(ModelJson, AnObjectOfThousandsOfKeysReadsWhole) {
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  const Json read = JsonUtil::Parse(text);
  ASSERT_EQ(read.size(), 5000u);
  EXPECT_EQ(read.begin().key(), "k0");
  EXPECT_EQ(read["k4999"], 4999);
}

TEST_F(ModelJson, WritesOwnFieldsFirstThenBaseWithNulls) {
  Branch branch;
  branch.branchLeaf = std::make_shared<Leaf>();
  branch.branchSpots = std::vector<Spot>{{1, 2}};
  // Map keys become JSON strings, in the numeric order std::map keeps, so -2 comes before 10
  // although it was listed second.
  branch.branchByNumber = std::map<std::int32_t, Text>{{10, "ten"}, {-2, std::nullopt}};
  branch.branchWhen = At(2024, 3, 9, 1, 2, 5, 70);
  // The last six bits of these bytes are all ones, which gives "/" and so shows that the standard
  // Base64 alphabet is used, not the URL-safe one.
  branch.branchBytes = {0x78, 0x9c, 0xff};
  branch.branchBig = 9007199254740993;  // not representable as a double
  EXPECT_EQ(JsonUtil::ToJson(branch),
            R"({"branchBig":9007199254740993,"branchFlag":true,"branchLeaf":{"leafName":"unset","leafCount":-1},)"
            R"("branchSpots":[{"x":1,"y":2}],"branchByNumber":{"-2":null,"10":"ten"},)"
            R"("branchWhen":{"$date":"2024-03-09T09:02:05.070+0800"},"branchBytes":"eJz/",)"
            R"("branchColour":"GREEN","branchMaybeColour":null,"branchMood":"Happy","branchAny":null,)"
            R"("leafName":"unset","leafCount":-1})");
}

TEST_F(ModelJson, ReadingZeroesEveryFieldAndFillsOnlyPresentKeys) {
  // The unknown key "extra" is skipped along with its whole array. The spot lacks x, which must
  // come out as 0 and not as the default 5.
  const auto branch = JsonUtil::FromJson<Branch>(R"({"leafCount":4,"branchSpots":[{"y":3}],"extra":[1,2]})");
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->leafCount, 4);
  EXPECT_FALSE(branch->leafName.has_value());
  EXPECT_EQ(branch->branchBig, 0);
  EXPECT_FALSE(branch->branchFlag);
  EXPECT_FALSE(branch->branchLeaf);
  ASSERT_TRUE(branch->branchSpots);
  EXPECT_EQ((*branch->branchSpots)[0].x, 0);  // value records are zeroed too
  EXPECT_EQ((*branch->branchSpots)[0].y, 3);
  EXPECT_FALSE(branch->branchByNumber);
  // An absent enum becomes the member with value 0, not the GREEN the class starts with.
  EXPECT_EQ(branch->branchColour, Colour::RED);
  EXPECT_TRUE(branch->branchAny.is_null());
}

TEST_F(ModelJson, RoundTripKeepsEveryValue) {
  Branch branch;
  branch.branchBig = std::numeric_limits<std::int64_t>::min();
  // An empty string is a value of its own and must not come back as null.
  branch.branchByNumber = std::map<std::int32_t, Text>{{3, ""}};
  branch.branchWhen = At(1999, 12, 31, 23, 59, 59, 999);
  branch.branchBytes = {0, 1, 2, 3, 254};
  branch.branchColour = Colour::BLUE;
  branch.branchMaybeColour = Colour::RED;
  branch.branchAny = Json::parse(R"({"z":1,"a":[true,null]})");
  const auto text = JsonUtil::ToJson(branch);
  const auto back = JsonUtil::FromJson<Branch>(text);
  ASSERT_TRUE(back);
  // Comparing the two texts covers every field at once, including the key order inside branchAny.
  EXPECT_EQ(JsonUtil::ToJson(*back), text);
  EXPECT_EQ(back->branchWhen, branch.branchWhen);
  EXPECT_EQ(back->branchBig, branch.branchBig);
}

TEST_F(ModelJson, DiscriminatorLeadsOnTopLevelOnly) {
  TestRequest request;
  // At the outermost level the declared type name is written and this changed value is ignored. A
  // nested record gets no such treatment: its _class is an ordinary inherited field, written with
  // whatever it holds, after the record's own fields.
  request._class = "changed.after.Construction";
  request.requestInner = std::make_shared<TestRequest>();
  request.requestInner->_class = "kept.in.Place";
  const auto json = Json::parse(JsonUtil::ToJson(request));
  EXPECT_EQ(json.begin().key(), "_class");
  EXPECT_EQ(json["_class"], "test.request.TestRequest");
  const auto& inner = json["requestInner"];
  EXPECT_EQ(inner.begin().key(), "requestWord");
  EXPECT_EQ(inner["_class"], "kept.in.Place");
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  // The name appears once, in front; it is not repeated among the base fields where it would
  // otherwise stand.
  EXPECT_EQ(keys, (std::vector<std::string>{"_class", "requestWord", "requestInner", "requestID", "requestSchedule",
                                            "requestScheduledDelay", "requestScheduledTime"}));
}

TEST_F(ModelJson, ElementsOfAnOutermostListCarryTheirDiscriminator) {
  // Each element needs its own class name, because the list is read back as references to
  // ResponseMessage, which cannot be created itself.
  std::vector<Ref<ResponseMessage>> replies{std::make_shared<TestReply>("SUCCESS"), std::make_shared<OtherReply>()};
  const auto text = JsonUtil::ToJson(replies);
  const auto back = JsonUtil::FromJson<std::vector<Ref<ResponseMessage>>>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<TestReply>((*back)[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<OtherReply>((*back)[1]));
}

TEST_F(ModelJson, ResolvesTheNamedClass) {
  const auto reply = JsonUtil::FromJson<ResponseMessage>(R"({"_class":"test.response.TestReply","responseNumber":9})");
  const auto typed = std::dynamic_pointer_cast<TestReply>(reply);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->responseNumber, 9);
  // The JSON gives no status, and a missing status counts as success.
  EXPECT_TRUE(typed->IsResponseSuccess());
  EXPECT_EQ(typed->_class, "test.response.TestReply");
}

// Here error is only a part of the expected message, so the rest of the wording may change freely.
struct BadClassCase {
  const char* json;
  const char* error;
};

TEST_F(ModelJson, RefusesUnknownUnsuitableAndAbstract) {
  // An unknown name and a missing name end the same way: the reader falls back to the wanted
  // class, which is abstract. A registered name of an unrelated class gets its own error.
  const BadClassCase cases[] = {
      {R"({"_class":"no.such.Reply"})", "abstract"},
      {R"({"responseStatus":"SUCCESS"})", "abstract"},
      {R"({"_class":"test.request.TestRequest"})", "is not a"},
      {R"({"_class":"test.Leaf"})", "is not a"},
  };
  for (const auto& c : cases) {
    try {
      JsonUtil::FromJson<ResponseMessage>(c.json);
      // Unlike FAIL, this records the failure and lets the remaining cases run.
      ADD_FAILURE() << c.json;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.json << " -> " << error.what();
    }
  }
  // The concrete class read directly ignores a name it cannot use.
  EXPECT_TRUE(JsonUtil::FromJson<TestReply>(R"({"_class":"no.such.Reply"})"));
  // A wanted class that is a base of the named one is fine.
  EXPECT_TRUE(JsonUtil::FromJson<Leaf>(R"({"leafCount":1})"));
}

TEST_F(ModelJson, WrongValueTypesAreErrors) {
  // Null is refused for plain numbers and value records, which have no empty state. 3000000000 is
  // a whole number but exceeds the 32-bit maximum of 2147483647, and 4.5 is not whole. Text that
  // breaks off, has something after the value or is empty fails as well.
  const char* cases[] = {
      R"({"leafCount":null})",     R"({"leafCount":"4"})",        R"({"leafCount":4.5})",
      R"({"leafCount":3000000000})", R"({"branchFlag":1})",        R"({"leafName":5})",
      R"({"branchSpots":{}})",     R"({"branchSpots":[null]})",   R"({"branchByNumber":{"x":"a"}})",
      R"({"branchBytes":"abc"})",  R"({"branchBytes":"ab!="})",   R"({"branchColour":"PURPLE"})",
      R"({"branchLeaf":"leaf"})",  R"([1])",                      R"({"leafCount":1)",
      R"(not json)",               R"({"a":1} trailing)",         "",
  };
  for (const char* json : cases) {
    EXPECT_THROW(JsonUtil::FromJson<Branch>(json), JsonError) << json;
  }
}

TEST_F(ModelJson, ErrorsNameTheFieldPath) {
  try {
    JsonUtil::FromJson<Branch>(R"({"branchSpots":[{"x":1},{"x":"one"}]})");
    FAIL();
  } catch (const JsonError& error) {
    // List positions in the path count from 0, so 1 is the second spot.
    EXPECT_STREQ(error.what(), "at branchSpots.1.x: expected an integer, got string");
  }
}

TEST_F(ModelJson, LenientValues) {
  // These inputs look wrong but are accepted. 3.0 has no fraction and so fits an integer, an
  // optional enum with an unknown name becomes empty, and null is a legal value for a Text.
  const auto branch = JsonUtil::FromJson<Branch>(
      R"({"leafCount":3.0,"branchWhen":"2024-01-01T00:00:00Z","branchMaybeColour":"PURPLE",)"
      R"("branchMood":"Sad","branchColour":2,"leafName":null})");
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->leafCount, 3);
  EXPECT_FALSE(branch->branchWhen);  // a bare string is no date, and no error
  EXPECT_FALSE(branch->branchMaybeColour);
  EXPECT_EQ(branch->branchMood, Mood::Unknown);
  EXPECT_EQ(branch->branchColour, Colour::BLUE);
}

TEST_F(ModelJson, DateForms) {
  struct Case {
    const char* json;
    OptDate expected;
  };
  // The first five forms name instants near 01:02:05 UTC. With an offset of -05:30, 19:32:05 on
  // the 8th plus 5:30 is 01:02:05 on the 9th. A fraction of .07 means 70 milliseconds, and digits
  // past the third are dropped. Malformed dates, such as 30 February, give an empty value and no
  // exception.
  const Case cases[] = {
      {R"({"$date":"2024-03-09T09:02:05.070+0800"})", At(2024, 3, 9, 1, 2, 5, 70)},
      {R"({"$date":"2024-03-09T01:02:05.070Z"})", At(2024, 3, 9, 1, 2, 5, 70)},
      {R"({"$date":"2024-03-08T19:32:05.07-05:30"})", At(2024, 3, 9, 1, 2, 5, 70)},
      {R"({"$date":"2024-03-09T09:02:05.0701234"})", At(2024, 3, 9, 1, 2, 5, 70)},  // local
      {R"({"$date":"2024-03-09T01:02:05Z","$other":{"x":[1]}})", At(2024, 3, 9, 1, 2, 5, 0)},
      {R"({"$date":1709946125070})", std::nullopt},
      {R"({"$date":"yesterday"})", std::nullopt},
      {R"({"$date":"2024-02-30T00:00:00Z"})", std::nullopt},
      {R"({"when":"2024-03-09T01:02:05Z"})", std::nullopt},
      {R"(null)", std::nullopt},
      {R"(17)", std::nullopt},
  };
  for (const auto& c : cases) {
    OptDate value;
    detail::Read(Json::parse(c.json), value);
    EXPECT_EQ(value, c.expected) << c.json;
  }
}

// The offset is looked up at each call, so changing the zone changes the text for the same
// instant: 12:00 UTC is 17:30 at +0530 and 06:30 at -0530. The braces end one zone before the next
// is set.
TEST_F(ModelJson, DatesCarryTheLocalOffsetAtRunTime) {
  const auto instant = At(2024, 1, 15, 12, 0, 0, 5);
  {
    testing::ScopedTz india("IST-5:30");
    EXPECT_EQ(DateText::Format(instant), "2024-01-15T17:30:00.005+0530");
  }
  {
    testing::ScopedTz behind("XYZ+5:30");
    EXPECT_EQ(DateText::Format(instant), "2024-01-15T06:30:00.005-0530");
  }
  testing::ScopedTz utc("UTC0");
  EXPECT_EQ(DateText::Format(instant), "2024-01-15T12:00:00.005+0000");
}

TEST_F(ModelJson, TheZeroDateKeepsYearOneWithTheOffsetInForceNow) {
  // Both zones had a local mean time offset in year 1 (-04:56 and +05:53).
  for (const char* zone : {"America/New_York", "Asia/Kolkata"}) {
    testing::ScopedTz tz(zone);
    // The expected offset is worked out from the current time, so the test holds in summer and
    // winter alike.
    const int now = DateText::LocalOffsetMinutes(DateText::Now());
    // The sign is split off first because C++ division keeps it in both parts: -330 would give -5
    // and -30. With 330 the pieces are 05 and 30.
    const int abs = now < 0 ? -now : now;
    char offset[16];
    std::snprintf(offset, sizeof offset, "%c%02d%02d", now < 0 ? '-' : '+', abs / 60, abs % 60);
    const std::string text = DateText::Format(kZeroDate);
    EXPECT_EQ(text, std::string("0001-01-01T00:00:00.000") + offset) << zone;
    // Reading must undo the special case, so this text gives back exactly the zero date and not
    // one shifted by hours.
    EXPECT_EQ(DateText::Parse(text), kZeroDate) << zone;
    EXPECT_EQ(JsonUtil::ToJson(kZeroDate), std::string(R"({"$date":"0001-01-01T00:00:00.000)") + offset + "\"}")
        << zone;
    // Within the first hours of year 1 a western zone would fall into year 0.
    EXPECT_EQ(DateText::Format(kZeroDate + std::chrono::hours(2)).substr(0, 4), "0001") << zone;
  }
}

TEST_F(ModelJson, NullsAndPlainValues) {
  EXPECT_EQ(JsonUtil::ToJson(nullptr), "null");
  EXPECT_EQ(JsonUtil::ToJson(Ref<Leaf>{}), "null");
  EXPECT_FALSE(JsonUtil::FromJson<Leaf>("null"));
  // Control characters are escaped, while characters beyond ASCII are written as plain UTF-8.
  EXPECT_EQ(JsonUtil::ToJson(Text("a\"b\\c\n\x01 \xc3\xa9")), R"("a\"b\\c\n\u0001 é")");
  const auto pieces = JsonUtil::FromJson<std::vector<std::vector<Ref<Leaf>>>>(R"([[null,{"leafCount":2}],[]])");
  ASSERT_TRUE(pieces);
  EXPECT_FALSE((*pieces)[0][0]);
  EXPECT_EQ((*pieces)[0][1]->leafCount, 2);
}

TEST_F(ModelJson, RequestDefaultsAndSchedule) {
  // Taken before the request is built, so it is a lower bound for the times checked below, however
  // long the steps take.
  const auto before = DateText::Now();
  TestRequest request;
  EXPECT_EQ(request._class, "test.request.TestRequest");
  ASSERT_TRUE(request.requestID);
  EXPECT_EQ(request.requestID->size(), 36u);
  EXPECT_NE(request.requestID, TestRequest().requestID);
  EXPECT_FALSE(request.requestSchedule);
  EXPECT_EQ(request.requestScheduledDelay, 0);
  EXPECT_GE(request.requestScheduledTime, before);
  // A negative delay leaves the request unscheduled with a delay of 0.
  request.SetScheduledDelay(-5);
  EXPECT_FALSE(request.requestSchedule);
  EXPECT_EQ(request.requestScheduledDelay, 0);
  request.SetScheduledDelay(1500);
  EXPECT_TRUE(request.requestSchedule);
  EXPECT_EQ(request.requestScheduledDelay, 1500);
  EXPECT_GE(request.requestScheduledTime, before + milliseconds(1500));
}

// The comparison is case-sensitive, and an absent status counts as success. That is why a reply
// read from "{}" succeeds, although its number is zeroed from 3 to 0.
TEST_F(ModelJson, ReplySuccessIsExact) {
  struct Case {
    Text status;
    bool success;
  };
  const Case cases[] = {{std::nullopt, true}, {"SUCCESS", true}, {"success", false}, {"ERR_TIMEOUT", false}};
  for (const auto& c : cases) {
    TestReply reply(c.status);
    EXPECT_EQ(reply.IsResponseSuccess(), c.success) << c.status.value_or("null");
  }
  const auto read = JsonUtil::FromJson<TestReply>("{}");
  EXPECT_TRUE(read->IsResponseSuccess());
  EXPECT_EQ(read->responseNumber, 0);
}

TEST_F(ModelJson, MessagesRoundTripThroughTheirCompressedText) {
  TestRequest request;
  request.requestWord = "hello";
  const auto data = request.ToData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->front(), '"');
  // FromData returns the base type, and the class name inside the compressed text decides what is
  // really created, so the cast succeeds only if that name was written and registered.
  const auto back = std::dynamic_pointer_cast<TestRequest>(RequestMessage::FromData(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->requestWord, "hello");
  EXPECT_EQ(back->requestID, request.requestID);
  EXPECT_EQ(back->requestScheduledTime, request.requestScheduledTime);
  EXPECT_THROW(RequestMessage::FromData(std::nullopt), JsonError);
}

// Carries two values that must not reach the log and one that may. It is not registered, since it
// is only turned into text and never read.
class Login : public RequestMessage {
 public:
  Login() : RequestMessage(kTypeName) {}
  Text requestLoginPlatform = std::string("USERNAME");
  Text requestLoginAccessToken = std::string("s3cret");
  // For user-name logins the user id is the e-mail address; for guests, the device id.
  Text requestLoginUserID = std::string("cat@example.org");
  MODEL_RECORD(Login, RequestMessage, "test.request.Login", requestLoginPlatform, requestLoginAccessToken,
               requestLoginUserID)
};

TEST_F(ModelJson, LogTextLeavesSecretsOut) {
  const auto text = Login().ToString();
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  EXPECT_EQ(text.find("cat@example.org"), std::string::npos);
  // This field must still be there; without this check, an empty text would pass the two searches
  // above.
  EXPECT_NE(text.find("\"requestLoginPlatform\":\"USERNAME\""), std::string::npos);
}

TEST_F(ModelJson, EnumNames) {
  EXPECT_EQ(EnumName(Colour::BLUE), "BLUE");
  EXPECT_EQ(EnumFromName<Colour>("GREEN"), Colour::GREEN);
  EXPECT_FALSE(EnumFromName<Colour>("green"));
  // A value with no name is written as its number, so even an out-of-range enum gives readable
  // text.
  EXPECT_EQ(EnumName(static_cast<Colour>(9)), "9");
}

}  // namespace
}  // namespace model
