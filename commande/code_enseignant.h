// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// `tivarel --code-enseignant`: the school's teacher's code, set by the computer's administrator
// for every account. Run as root, it reads the code twice from the standard input (on a
// terminal, with the digits not shown; otherwise two lines, for a script) and writes its Argon2id
// string, never the code, into the school's file (reglages::ouvrirEcole, /etc/xdg/Tivarel/
// Tivarel.conf), readable by every account and writable by root alone. The code is never
// written anywhere else, nor on the standard output or error.

#include <ostream>

namespace tivarel::commande {

// Returns the exit status: 0 once written; 2 with a French message on `erreurs` when not run as
// root, when a line is missing, when the code is refused (not 4 to 8 digits, the two differ) or
// the file cannot be written. The prompts, on a terminal only, go to `erreurs`; the file written
// is named on `sortie`.
int fixerCodeEnseignant(std::ostream &sortie, std::ostream &erreurs);

} // namespace tivarel::commande
