// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run-time services the program's logic relies on, as plain C++: reading and writing numbers,
// rounding, the duration format, the palette colours, the clock and the random source.
//
// Texts are UTF-8. Reading never fails: whatever the text, it gives a number, possibly 0 or an
// infinity (a long run of digits), never NaN. Callers that need a whole number in a range go
// through a checked conversion (see numbers::indiceDe and series::calculerTirage), never a bare
// cast of a double.
//
// The clock and the random source are interfaces so that tests can set the time and the draws;
// the Qt dialogs and the end of the program are the same kind of interface in
// runtime/widgets/boites.h.
//
// Their Qt sides live in the folders below: runtime/qt/ (Qt Core: the conversions of texts and the
// settings) and runtime/widgets/ (the boxes and the digits without Shift).

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace tivarel::runtime {

// What may separate the decimals from the whole part of a number read: "." alone, whatever the
// locale (the answer box, every reading but one), or "," as well (the two range boxes, where a
// French pupil's teacher writes the decimal comma).
enum class Decimales { Point, PointOuVirgule };

// Leading spaces, an optional sign, digits and an optional separator followed by digits; reading
// stops at the first character that cannot continue the number. No number at the start reads as
// 0. Only "." separates decimals unless "," is allowed too.
double lireNombre(std::string_view texte, Decimales decimales = Decimales::Point);

// To the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double arrondir(double valeur);

// The greatest whole number not above the value.
double partieEntiere(double valeur);

// The shortest decimal form that reads back exactly, "." before the decimals, no exponent and
// no thousands separator; whole values have no decimals. -0 is written "0".
std::string ecrireNombre(double valeur);

// As ecrireNombre with the decimal comma, as the window, the carnet and the CSV files write
// numbers for French readers: «12,5».
std::string ecrireNombreVirgule(double valeur);

// As ecrireNombre, with one leading space standing for the sign of a value of 0 or more.
std::string ecrireNombreSigne(double valeur);

// "hh:mm:ss"; whole days are not shown, so the hours start again from 00 after 24 hours.
std::string ecrireDuree(std::int64_t secondes);

struct Rgb
{
    int rouge;
    int vert;
    int bleu;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The palette colours that carry meaning: right answer, number still to read, neutral.
enum class Palette { VertClair = 10, Jaune = 14, Blanc = 15 };

constexpr Rgb couleur(Palette p)
{
    switch (p) {
    case Palette::VertClair:
        return {0, 255, 0};
    case Palette::Jaune:
        return {255, 255, 0};
    case Palette::Blanc:
        break;
    }
    return {255, 255, 255};
}

// A clock counting whole seconds on a steady time base: a change of the computer's clock or of
// daylight-saving time never makes it jump.
class Horloge
{
public:
    virtual ~Horloge() = default;
    virtual std::int64_t secondes() const = 0;
};

class HorlogeStable final : public Horloge
{
public:
    std::int64_t secondes() const override;
};

// The wall-clock time: seconds since 1970 in UTC and the local offset from UTC at that moment,
// for what is dated for people (the start of a recorded series), never for measuring durations.
struct DateLocale
{
    std::int64_t utc = 0;
    std::int32_t decalage = 0; // seconds east of UTC
    friend constexpr bool operator==(DateLocale, DateLocale) = default;
};

class Calendrier
{
public:
    virtual ~Calendrier() = default;
    virtual DateLocale maintenant() const = 0;
};

class CalendrierSysteme final : public Calendrier
{
public:
    DateLocale maintenant() const override;
};

// The largest draw below 1, 1 - 2^-53: the top of every draw.
inline constexpr double PresqueUn = 1.0 - 0x1.0p-53;

// Uniform reals in [0, 1); reseeding starts a new sequence.
class SourceAleatoire
{
public:
    virtual ~SourceAleatoire() = default;
    virtual void reinitialiser() = 0;
    virtual double tirer() = 0;
};

// A 64-bit Mersenne twister. Reseeds from the system clock, or from a fixed seed when one is given
// (the same sequence after every reseed, for tests and replays).
class GenerateurAleatoire final : public SourceAleatoire
{
public:
    GenerateurAleatoire() = default;
    explicit GenerateurAleatoire(std::uint64_t graineFixe) : m_graineFixe(graineFixe)
    {
        reinitialiser();
    }

    void reinitialiser() override;
    double tirer() override { return reelDepuisBits(m_generateur()); }

    // The top 53 bits as a multiple of 2^-53: at most PresqueUn, never 1.
    static constexpr double reelDepuisBits(std::uint64_t bits)
    {
        return static_cast<double>(bits >> 11) * 0x1.0p-53;
    }

private:
    std::optional<std::uint64_t> m_graineFixe;
    std::mt19937_64 m_generateur;
};

} // namespace tivarel::runtime
