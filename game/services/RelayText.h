#pragma once
// How the two services relays write values into their messages and log lines. Both sides must
// agree on these texts, and neither may depend on the process locale: a German phone would
// otherwise send "83470,5" and the service side would read a different score.
#include <string>
#include <string_view>

namespace game {

// "True" or "False", as the relays print booleans.
std::string_view BoolText(bool value);

// A score in the relays' general form: at most seven significant digits, trailing zeros dropped,
// always with "." as decimal separator; plain digits below 1e7 in magnitude ("83470", "12345.6",
// "1234568"), exponent form from there on ("1e+07"). Leaderboards get times in milliseconds this
// way, so a best time of 83.47 s goes out as "83470" and one of 12.3456 s as "12345.6".
std::string ScoreText(float value);

}  // namespace game
