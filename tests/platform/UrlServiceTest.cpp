/*
 * Checks how text is escaped for a URL's query, how the scripted service records requests, and
 * which links the desktop service hands to an opener program. Tables of cases drive the escaping
 * and the link filter. The opener tests use a program name that does not exist and read the
 * captured log: a message naming the program means a start was tried, one without it means the
 * link was refused first.
 */
#include <gtest/gtest.h>

#include "platform/ScriptedUrlService.h"
#include "platform/XdgUrlService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TraceCapture.h"

namespace rv {
namespace {

struct EscapeCase {
    const char* text;
    const char* escaped;
};

class UrlEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscaping, WritesTheQueryStringForm) { EXPECT_EQ(UrlService::EscapeURL(GetParam().text), GetParam().escaped); }

// A space becomes a plus, letters, digits and - _ . ~ stay as they are, and the other bytes shown
// become a percent sign with two upper-case hex digits. So "1+1 = 2" turns into "1%2B1+%3D+2": its
// own plus is %2B, both spaces are pluses and the equals sign is %3D.
INSTANTIATE_TEST_SUITE_P(Characters, UrlEscaping,
                         testing::Values(EscapeCase{"", ""}, EscapeCase{"Feedback for Railvex", "Feedback+for+Railvex"},
                                         EscapeCase{"Feedback:", "Feedback%3A"},
                                         // A plus of the text must not read as a space once decoded.
                                         EscapeCase{"1+1 = 2", "1%2B1+%3D+2"}, EscapeCase{"AZaz09-_.~", "AZaz09-_.~"},
                                         EscapeCase{"!#$&'()*,/;=?@[]%",
                                                    "%21%23%24%26%27%28%29%2A%2C%2F%3B%3D%3F%40%5B%5D%25"},
                                         EscapeCase{"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
                                         EscapeCase{"line\nbreak\t", "line%0Abreak%09"},
                                         // Non-ASCII: every byte of its UTF-8 form.
                                         EscapeCase{"caf\u00e9", "caf%C3%A9"}, EscapeCase{"\u20ac5", "%E2%82%AC5"},
                                         EscapeCase{"\U0001F682", "%F0%9F%9A%82"}));

TEST(ScriptedUrlService, KeepsEachUrlAndAnswersAsScripted) {
    test::TraceCapture trace;
    ScriptedUrlService withMail;
    // The false makes OpenURL answer false, yet the request is still traced, so both URLs appear
    // below in call order.
    ScriptedUrlService withoutMail(false);
    EXPECT_TRUE(withMail.OpenURL("mailto:a@b.c?subject=Hi"));
    EXPECT_FALSE(withoutMail.OpenURL("mailto:d@e.f"));

    EXPECT_EQ(withMail.Requested(), std::vector<std::string>{"mailto:a@b.c?subject=Hi"});
    const std::vector<nlohmann::json> expected = {
        {{"ev", "url"}, {"url", "mailto:a@b.c?subject=Hi"}},
        {{"ev", "url"}, {"url", "mailto:d@e.f"}},
    };
    EXPECT_EQ(trace.Events(), expected);
}

struct LinkCase {
    const char* url;
    bool openable;
};

class XdgOpenableLink : public testing::TestWithParam<LinkCase> {};

TEST_P(XdgOpenableLink, HandsOverOnlyWebAndMailLinks) {
    EXPECT_EQ(XdgUrlService::IsOpenableLink(GetParam().url), GetParam().openable);
}

// Web and mail schemes pass, also in capitals. A path, a file link, an empty text and "--help",
// which an opener could take for an option, do not. A mail link with a raw space or a non-ASCII
// character is refused as well; the space has to come escaped, as %20 in the first case.
INSTANTIATE_TEST_SUITE_P(Links, XdgOpenableLink,
                         testing::Values(LinkCase{"mailto:a@b.c?subject=Feedback%20for%20Railvex", true},
                                         LinkCase{"MAILTO:a@b.c", true}, LinkCase{"https://example.org/", true},
                                         LinkCase{"http://example.org/", true}, LinkCase{"/etc/hosts", false},
                                         LinkCase{"file:///etc/hosts", false}, LinkCase{"--help", false},
                                         LinkCase{"", false}, LinkCase{"mailto:a@b.c?subject=two words", false},
                                         LinkCase{"mailto:caf\u00e9", false}));

TEST(XdgUrlService, AMissingOpenerIsReportedAsAFailure) {
    test::LogCapture log;
    XdgUrlService urls("railvex-no-such-opener");
    EXPECT_FALSE(urls.OpenURL("mailto:a@b.c"));
    // Stops the test unless there is exactly one message, because the next line indexes it.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("railvex-no-such-opener"), std::string::npos);
}

TEST(XdgUrlService, ARefusedLinkStartsNothing) {
    test::LogCapture log;
    // The missing opener is chosen on purpose: had a start been tried, its name would be in the
    // log as in the test above.
    XdgUrlService urls("railvex-no-such-opener");
    EXPECT_FALSE(urls.OpenURL("/etc/hosts"));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].find("railvex-no-such-opener"), std::string::npos) << "no start was tried";
}

TEST(XdgUrlService, AStartedOpenerIsASuccess) {
    XdgUrlService urls("true");  // takes the URL as its argument and ends at once
    EXPECT_TRUE(urls.OpenURL("https://example.org/"));
}

}  // namespace
}  // namespace rv
