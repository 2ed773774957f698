// The e-mail check of the registration form: the answers of the address pattern,
// with the domain in its IDN ASCII form, for any input at once.
#include <gtest/gtest.h>

#include <string>

#include "lobby/account/EmailAddress.h"
#include "lobby/account/EmailRegistrationScreen.h"

namespace lobby::testing {
namespace {

struct Case {
  std::string address;
  bool valid;
};

TEST(EmailAddress, AnswersAsTheAddressPatternDoes) {
  const Case cases[] = {
      {"cat@example.com", true},
      {"a@b.c", true},
      {"Cat.Tabby+chess@Example.COM", true},
      {"kitten@bücher.de", true},        // mapped to xn--bcher-kva.de first
      {"kätzchen@example.com", true},    // the part before the "@" is not mapped
      {"cat@ex_ample.com", true},        // no STD3 rules
      {"cat@sub.example.co.uk", true},
      {"", false},
      {"   ", false},
      {"\t\n", false},
      {"cat", false},
      {"@example.com", false},
      {"cat@", false},
      {"cat@example", false},
      {"cat@.com", false},
      {"cat@example.", false},
      {"cat @example.com", false},
      {"cat@exa mple.com", false},
      {"cat@example.com ", false},
      {"cat@example.com\n", false},
      {"cat\u3000@example.com", false},  // an ideographic space
      {"cat@b@c.com", false},            // STD3 rules would make it "cat@bc.com"
      {"cat@@example.com", false},
      {"cat@-example.com", false},       // the mapping refuses a label that starts with "-"
      {"cat@\xe2\x98\x83.com", false},   // a snowman: no IDNA 2008 domain
      {"cat@xn--zz.com", false},         // broken punycode
      {"cat@\xff.com", false},           // not UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EmailRegistrationScreen::IsValidEmail(c.address), c.valid) << "\"" << c.address << "\"";
  }
}

TEST(EmailAddress, TheDomainIsCheckedInItsAsciiForm) {
  EXPECT_EQ(EmailAddress::AsciiForm("kitten@Bücher.DE"), "kitten@xn--bcher-kva.de");
  EXPECT_EQ(EmailAddress::AsciiForm("cat@b@c.com"), "cat@b@c.com") << "nothing of the domain is dropped";
  EXPECT_EQ(EmailAddress::AsciiForm("no-at-sign"), std::nullopt);
}

TEST(EmailAddress, LongAddressesAreAnsweredAtOnceAndTheLimitHolds) {
  const std::string domain = "@example.com";
  const std::string longest = std::string(EmailAddress::kMaxLength - domain.size(), 'c') + domain;
  EXPECT_TRUE(EmailAddress::IsValid(longest));
  EXPECT_FALSE(EmailAddress::IsValid("c" + longest));
  // A pattern engine that backtracks overflows its stack here.
  EXPECT_FALSE(EmailAddress::IsValid(std::string(100000, 'c') + domain));
  EXPECT_FALSE(EmailAddress::IsValid("cat@" + std::string(100000, 'e') + ".com"));
  EXPECT_FALSE(EmailAddress::IsValid(std::string(100000, '@')));
}

}  // namespace
}  // namespace lobby::testing
