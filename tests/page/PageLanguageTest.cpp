/*
 * Checks ChoosePageLanguage against a table of cases: the requested value wins when it is exactly
 * "ja" or "en", otherwise the best-weighted "en" or "ja" entry of the Accept-Language header,
 * otherwise "ja".
 */
#include "server/page/PageLanguage.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

TEST(PageLanguageTest, TheSwitchWinsThenTheHeaderThenJapanese)
{
    // The rows show that header tags match case-insensitively, that "EN_gb" counts as en but
    // "english" does not, that q=0 or an unreadable q drops an entry, and that "xx" or "EN" fall
    // through to the header.
    const struct {
        std::string_view Requested;
        std::string_view AcceptLanguage;
        std::string_view Chosen;
    } cases[] = {
        {"", "", "ja"},
        {"", "en-US,en;q=0.9", "en"},
        {"", "EN_gb", "en"},
        {"", "ja-JP", "ja"},
        {"", "fr, ja;q=0.5, en;q=0.4", "ja"},
        {"", "fr, en;q=0.4, ja;q=0.5", "ja"},
        {"", "ja;q=0.5, en;q=0.8", "en"},
        {"", "de, fr", "ja"},
        {"", "*", "ja"},
        {"", "en;q=0", "ja"},
        {"", "en;q=abc, ja;q=0.1", "ja"},
        {"", "english", "ja"},
        {"", " en ; q=1 ", "en"},
        {"ja", "en", "ja"},
        {"en", "ja", "en"},
        {"xx", "en", "en"},
        {"EN", "ja", "ja"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePageLanguage(c.Requested, c.AcceptLanguage), c.Chosen)
            << "lang=" << c.Requested << ", Accept-Language: " << c.AcceptLanguage;
}

} // namespace
} // namespace spinnaroo
