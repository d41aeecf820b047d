#pragma once

#include "runtime/json_decoding.h"
#include "theme/text_style.h"

namespace zolt {

// The style of one entry of the host's "text_styles". The entry replaces the default style of its
// name entirely: "font" (text) is the family, "size" (integer) the size, "weight" (100, 200, ...
// 900) the weight; a missing member gives no family, no size and weight 400. A member of another
// JSON type (a number for "font", 14.5 or "14" for "size", 700.0 for "weight") counts as missing,
// so a host's typo changes one setting instead of failing the theme. A value that is no object
// has no members.
TextStyle getTextStyle(const Json& entry);

}  // namespace zolt
