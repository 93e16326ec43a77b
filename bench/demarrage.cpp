// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of the program against a bare Qt program with the same menu and as many plain
// controls: each run as a whole process, from its spawn to its end right after the first paint of
// its window, both on the offscreen platform, in turn. The program runs three times in each turn:
// with every setting at its default, with the rectified spelling of Switzerland, each from a
// settings folder of its own, and as at its very first start, its cache folder emptied before
// (the title's size, kept from one start to the next, measured again). Prints the medians of the
// wall times, of the peak resident sizes and of the page faults (the pages each process touched
// for the first time).
//
//   tivarel_bench_demarrage [N]     N start-ups of each program, 30 by default
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Lancement
{
    double secondes;
    double mio;     // peak resident size
    double defauts; // minor page faults
};

// The environment of a run: this one's, with XDG_CONFIG_HOME set to `reglages` (the folder of the
// settings) and XDG_CACHE_HOME to `cache`, so that no user's own files play a part.
std::vector<std::string> environnement(const std::string &reglages, const std::string &cache)
{
    std::vector<std::string> variables;
    for (char **v = environ; *v; ++v) {
        if (std::strncmp(*v, "XDG_CONFIG_HOME=", 16) != 0 &&
            std::strncmp(*v, "XDG_CACHE_HOME=", 15) != 0) {
            variables.emplace_back(*v);
        }
    }
    variables.push_back("XDG_CONFIG_HOME=" + reglages);
    variables.push_back("XDG_CACHE_HOME=" + cache);
    return variables;
}

// One run, its output thrown away when `muet`; nothing when it could not run or failed.
std::optional<Lancement> lancer(const char *programme, const std::string &reglages,
                                const std::string &cache, bool muet)
{
    std::vector<std::string> variables = environnement(reglages, cache);
    std::vector<char *> envp;
    for (std::string &v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t sorties;
    posix_spawn_file_actions_init(&sorties);
    if (muet) {
        posix_spawn_file_actions_addopen(&sorties, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&sorties, 2, "/dev/null", O_WRONLY, 0);
    }
    char *arguments[] = {const_cast<char *>(programme), nullptr};

    const auto debut = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int erreur = posix_spawn(&pid, programme, &sorties, nullptr, arguments, envp.data());
    int etat = 0;
    rusage ressources{};
    pid_t fini = -1;
    if (erreur == 0) {
        do {
            fini = wait4(pid, &etat, 0, &ressources);
        } while (fini < 0 && errno == EINTR);
    }
    const auto fin = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&sorties);

    if (erreur != 0 || fini != pid || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) {
        std::fprintf(stderr, "%s: failed (%s)\n", programme,
                     erreur != 0              ? "cannot start"
                     : !WIFEXITED(etat)       ? "killed by a signal"
                     : WEXITSTATUS(etat) == 2 ? "no paint within 10 s"
                                              : "exit code not 0");
        return std::nullopt;
    }
    return Lancement{std::chrono::duration<double>(fin - debut).count(),
                     static_cast<double>(ressources.ru_maxrss) / 1024.0,
                     static_cast<double>(ressources.ru_minflt)};
}

double mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t milieu = valeurs.size() / 2;
    return valeurs.size() % 2 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2;
}

struct Serie
{
    const char *nom;
    const char *programme;
    std::string reglages; // the folder of its settings
    std::string cache;    // the folder of its cache
    bool premier;         // the cache emptied before each run
    std::vector<double> secondes;
    std::vector<double> mio;
    std::vector<double> defauts;
};

} // namespace

int main(int argc, char *argv[])
{
    const int lancements = argc > 1 ? std::atoi(argv[1]) : 30;
    if (lancements < 1) {
        std::fprintf(stderr, "usage: %s [number of start-ups of each program]\n", argv[0]);
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Two folders of settings: an empty one (every default), and one with the spelling and the
    // country that are furthest from the default.
    char modele[] = "/tmp/tivarel-demarrage-XXXXXX";
    if (!mkdtemp(modele)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dossier = modele;
    const std::string vide = dossier + "/vide";
    const std::string choisi = dossier + "/choisi";
    mkdir(vide.c_str(), 0700);
    mkdir(choisi.c_str(), 0700);
    mkdir((choisi + "/Tivarel").c_str(), 0700);
    if (std::FILE *f = std::fopen((choisi + "/Tivarel/Tivarel.conf").c_str(), "w")) {
        std::fputs("[nombres]\northographe=rectifiee\npays=suisse\n", f);
        std::fclose(f);
    }

    const std::string cache = dossier + "/cache";
    const std::string cacheVide = dossier + "/cache-vide";
    Serie programme{"tivarel", TIVAREL_DEMARRAGE, vide, cache, false, {}, {}, {}};
    Serie autreChoix{"tivarel rect. CH", TIVAREL_DEMARRAGE, choisi, cache, false, {}, {}, {}};
    Serie premier{"tivarel 1st start", TIVAREL_DEMARRAGE, vide, cacheVide, true, {}, {}, {}};
    Serie nu{"bare Qt program", TIVAREL_DEMARRAGE_NU, vide, cache, false, {}, {}, {}};
    Serie *const series[] = {&programme, &autreChoix, &premier, &nu};

    // One start-up of each first, output shown and not counted: the file and font caches get
    // warm, and a problem shows once.
    for (const Serie *s : series) {
        if (!lancer(s->programme, s->reglages, s->cache, false)) {
            return 1;
        }
    }
    for (int i = 0; i < lancements; ++i) {
        for (Serie *s : series) {
            if (s->premier) {
                std::filesystem::remove_all(s->cache);
            }
            const std::optional<Lancement> l = lancer(s->programme, s->reglages, s->cache, true);
            if (!l) {
                return 1;
            }
            s->secondes.push_back(l->secondes);
            s->mio.push_back(l->mio);
            s->defauts.push_back(l->defauts);
        }
    }

    std::printf("\nStart-up to the first paint, %d runs of each in turn, medians:\n", lancements);
    for (const Serie *s : series) {
        std::printf(
            "  %-16s %8.2f ms (%.2f to %.2f)   peak resident %7.2f MiB   page faults %6.0f\n",
            s->nom, mediane(s->secondes) * 1e3,
            *std::min_element(s->secondes.begin(), s->secondes.end()) * 1e3,
            *std::max_element(s->secondes.begin(), s->secondes.end()) * 1e3, mediane(s->mio),
            mediane(s->defauts));
    }
    const double ratio = mediane(programme.secondes) / mediane(nu.secondes);
    const double plus = mediane(programme.mio) - mediane(nu.mio);
    const double ratioChoisi = mediane(autreChoix.secondes) / mediane(nu.secondes);
    const double ratioPremier = mediane(premier.secondes) / mediane(nu.secondes);
    std::printf("  time ratio        %6.2f     (target <= 1.2: %s)\n", ratio,
                ratio <= 1.2 ? "met" : "MISSED");
    std::printf("  time ratio, rectifiee suisse %6.2f (against the default's %.2f)\n", ratioChoisi,
                ratio);
    std::printf("  time ratio, first start      %6.2f (against the default's %.2f)\n", ratioPremier,
                ratio);
    std::printf("  memory above bare %6.2f MiB (target <= 3 MiB: %s)\n", plus,
                plus <= 3 ? "met" : "MISSED");
    std::filesystem::remove_all(dossier);
    return 0;
}
