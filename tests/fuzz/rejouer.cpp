// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a fuzz target's corpus without libFuzzer, for the builds that have no fuzzer: every
// file named on the command line, or found in a folder named there, goes once through
// LLVMFuzzerTestOneInput. A broken rule aborts inside the target; an unreadable or empty corpus
// fails too, so that a wrong path does not pass silently.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille);

namespace {

bool rejouer(const std::filesystem::path &fichier)
{
    std::ifstream flux(fichier, std::ios::binary);
    if (!flux) {
        std::fprintf(stderr, "Cannot read %s\n", fichier.c_str());
        return false;
    }
    const std::vector<char> octets{std::istreambuf_iterator<char>(flux),
                                   std::istreambuf_iterator<char>()};
    // A copy of exactly the input's size, so that AddressSanitizer sees any read past its end.
    std::vector<std::uint8_t> entree(octets.begin(), octets.end());
    LLVMFuzzerTestOneInput(entree.empty() ? nullptr : entree.data(), entree.size());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::filesystem::path> fichiers;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path chemin(argv[i]);
        if (std::filesystem::is_directory(chemin)) {
            for (const auto &entree : std::filesystem::directory_iterator(chemin)) {
                if (entree.is_regular_file()) {
                    fichiers.push_back(entree.path());
                }
            }
        } else {
            fichiers.push_back(chemin);
        }
    }
    std::sort(fichiers.begin(), fichiers.end());
    if (fichiers.empty()) {
        std::fprintf(stderr, "No input to replay\n");
        return 1;
    }
    for (const auto &fichier : fichiers) {
        if (!rejouer(fichier)) {
            return 1;
        }
    }
    std::printf("%zu inputs replayed\n", fichiers.size());
    return 0;
}
