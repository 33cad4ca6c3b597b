#pragma once

// The text of a result's title as the page shows it, from the markup's text between the title's
// tags. Depends only on the standard library.

#include <string>
#include <string_view>

// Markup, the text runs of a title joined as they stand in the page, as shown: its character
// references decoded ("&amp;", "&#39;", "&#x2014;", "&nbsp;" and the other common named ones;
// an unknown or unfinished one stays as written, and a number that names no character is
// U+FFFD), each run of white space made one space (a no-break space counts as white space, so
// that a title compares and exports as it reads) and none at either end. Characters come out in
// UTF-8; other bytes stay as they are. The work is linear in the length of Markup.
std::string TitleText(std::string_view Markup);
