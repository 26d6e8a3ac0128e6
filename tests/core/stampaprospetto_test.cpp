#include "platform/stringhe.h"

#include <gtest/gtest.h>

using namespace velk;

TEST(HtmlStampe, EscapesAmpersandAndAngleBrackets)
{
    const std::pair<const char*, const char*> casi[] = {
        {"A<B & C>", "A&lt;B &amp; C&gt;"},
        {"&lt;", "&amp;lt;"},
        {"senza nulla \"x\"", "senza nulla \"x\""},
        {"", ""},
    };
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(html(QString::fromUtf8(valore)), QString::fromUtf8(atteso)) << valore;
}
