/*
 * Checks HtmlEscaped against a table where &, <, >, double and single quotes become entities,
 * existing entities are escaped again, and other text, non-ASCII included, passes through
 * unchanged.
 */
#include "platform/HtmlText.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

TEST(HtmlTextTest, EscapesWhatCouldEndAnElementOrAttribute)
{
    const struct {
        std::string_view Text;
        std::string_view Html;
    } cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\" onload=\"x", "&quot; onload=&quot;x"},
        {"it's", "it&#39;s"},
        {"&amp;", "&amp;amp;"},
        {"円（全周）", "円（全周）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlEscaped(c.Text), c.Html) << c.Text;
}

} // namespace
} // namespace spinnaroo
