// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one change the voice makes to the table's words, plain C++ with no Qt.
//
// espeak-ng (1.51, the engine behind speech-dispatcher in Debian) sounds the "t" of «vingt» in
// «quatre-vingt-deux» … «quatre-vingt-neuf» and «quatre-vingt-onze», where French says none.
// Written «quatre-vin-» before those nine units, the same words are read without it; nothing else
// of the words changes. This is a spelling for the ear only: the tables, the words shown and the
// words written back keep «quatre-vingt-». It touches only the tables that say «quatre-vingt-»
// (France's, and Belgium's below 90); «quatre-vingts», «quatre-vingt-un», «quatre-vingt-dix…»
// and «quatre-vingt mille» are left as they stand.

#include <string>
#include <string_view>

namespace tivarel::voix {

// The words as the voice is to read them: every «quatre-vingt-» directly followed by «deux»,
// «trois», «quatre», «cinq», «six», «sept», «huit», «neuf» or «onze» (a whole word: at the end,
// or before a space or a hyphen) becomes «quatre-vin-». UTF-8 in, UTF-8 out.
std::string pourLaVoix(std::string_view mots);

} // namespace tivarel::voix
