#include "kiosk/gate/search_templates.h"

#include <gtest/gtest.h>

#include <string>

namespace paloma {
namespace {

TEST(SearchTemplates, EachChoiceKeepsItsAddressForm) {
    const std::string forms[SearchTemplates::kCount] = {
        "/search?lr=&ie=UTF-8&oe=UTF-8&q=",
        "/search?lr=&ie=UTF-8&oe=UTF-8&q=",
        "/results.aspx?srch=105&FORM=AS5&q=",
        "/results.aspx?srch=105&FORM=AS5&q=",
        "/bin/search?p=",
        "/bin/search?p=",
        "/search?ie=UTF-8&z=F-8&q=",
    };
    for (int abse = 0; abse < SearchTemplates::kCount; ++abse) {
        SCOPED_TRACE(abse);
        const std::string chosen = SearchTemplates::Template(abse);
        EXPECT_EQ(chosen.rfind("http://", 0), 0u);
        EXPECT_EQ(chosen.substr(chosen.size() - forms[abse].size()), forms[abse]);
        EXPECT_FALSE(SearchTemplates::Label(abse).empty());
    }
    // Spaces and "&" are appended as they are, not escaped.
    EXPECT_EQ(SearchTemplates::SearchAddress(6, "a b&c"), SearchTemplates::Template(6) + "a b&c");
}

TEST(SearchTemplates, ChoicesOutsideTheListUseTheDefault) {
    for (int abse : {-1, 7, 32767}) {
        EXPECT_EQ(SearchTemplates::Template(abse),
                  SearchTemplates::Template(SearchTemplates::kDefault));
    }
}

TEST(SearchTemplates, SearchAddressesAreRecognised) {
    EXPECT_TRUE(SearchTemplates::IsSearchAddress(SearchTemplates::SearchAddress(0, "x")));
    // Upper case and the secure scheme still count as a search.
    EXPECT_TRUE(
        SearchTemplates::IsSearchAddress("HTTPS://WWW.MOJEEK.COM/search?ie=UTF-8&z=F-8&q=x"));
    // The bare host, a foreign host with a similar path, and an empty text are not searches.
    EXPECT_FALSE(SearchTemplates::IsSearchAddress("http://www.mojeek.com/"));
    EXPECT_FALSE(SearchTemplates::IsSearchAddress("http://nowhere.example/search?q=x"));
    EXPECT_FALSE(SearchTemplates::IsSearchAddress(""));
}

}  // namespace
}  // namespace paloma
