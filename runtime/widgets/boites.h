// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The modal boxes and the end of the program, behind small interfaces: the program passes the Qt
// ones below, tests pass scripted ones that answer without a window. Beside them in this folder:
// the key filter that types digits without Shift (saisie_chiffres.h).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace tivarel::runtime {

// The title a box shows when it has none of its own.
inline const QString TitreApplication = QStringLiteral("Tivarel");

class Boites
{
public:
    virtual ~Boites() = default;
    // Modal, one OK button. A carriage return (code 13) in the text starts a new line; an empty
    // title shows the application title.
    virtual void message(const QString &texte, const QString &titre) = 0;
    // Modal, with the default text already filled in; an empty title shows the application
    // title. OK returns the text as typed, Cancel "".
    virtual QString saisie(const QString &invite, const QString &titre, const QString &defaut) = 0;
    // The same for a box that takes a number: the real one lets the AZERTY digit row type digits
    // without Shift, its «-» typed first staying the number's sign.
    virtual QString saisieNombre(const QString &invite, const QString &titre, const QString &defaut)
    {
        return saisie(invite, titre, defaut);
    }
    // The same for a text of at most `longueur` characters (as QString counts them): the real box
    // takes no more, keeps the start of a longer paste or default, and says so under the prompt
    // once the text is that long. Other boxes answer as saisie() does.
    virtual QString saisieLimitee(const QString &invite, const QString &titre,
                                  const QString &defaut, qsizetype longueur)
    {
        static_cast<void>(longueur);
        return saisie(invite, titre, defaut);
    }
    // Modal, for a secret such as the teacher's code: the typed characters show as dots, the field
    // is named `titre` for a screen reader, nothing is filled in. OK returns the text as typed
    // (possibly empty), Cancel nothing.
    virtual std::optional<QString> saisieSecrete(const QString &invite, const QString &titre) = 0;
    // The same, offering the names `noms` as the first letters are typed (without regard to
    // case): the child picks one, or types a new name. Other boxes answer as saisieLimitee().
    virtual QString saisieNom(const QString &invite, const QString &titre, const QString &defaut,
                              qsizetype longueur, const QStringList &noms)
    {
        static_cast<void>(noms);
        return saisieLimitee(invite, titre, defaut, longueur);
    }
    // Modal, Oui and Non, Non the default. True for Oui.
    virtual bool confirmer(const QString &texte, const QString &titre) = 0;
    // The file to write, chosen in a save box starting at `proposition`, which shows the files of
    // its suffix (.pdf, else .csv); "" when cancelled.
    virtual QString fichierAEcrire(const QString &titre, const QString &proposition) = 0;

    // Paints pages on a paged device (a printer, its preview) and returns their number, 0 when
    // it could not.
    using Pages = std::function<int(QPagedPaintDevice &)>;
    // The print preview of the pages, modal, under the title; its own button prints. The real
    // one loads the printer's plug-in on first use, and says why in a message when it cannot.
    virtual void apercu(const QString &titre, const Pages &pages) = 0;
    // The print dialog, modal; the pages printed once it is accepted. True when they were sent to
    // the printer, false when cancelled, not painted or the printer's plug-in could not be loaded.
    virtual bool imprimer(const QString &titre, const Pages &pages) = 0;
};

// Ends the program at once: no further event runs.
class Fin
{
public:
    virtual ~Fin() = default;
    virtual void terminer() = 0;
};

class BoitesQt final : public Boites
{
public:
    void message(const QString &texte, const QString &titre) override;
    QString saisie(const QString &invite, const QString &titre, const QString &defaut) override;
    QString saisieNombre(const QString &invite, const QString &titre,
                         const QString &defaut) override;
    QString saisieLimitee(const QString &invite, const QString &titre, const QString &defaut,
                          qsizetype longueur) override;
    QString saisieNom(const QString &invite, const QString &titre, const QString &defaut,
                      qsizetype longueur, const QStringList &noms) override;
    std::optional<QString> saisieSecrete(const QString &invite, const QString &titre) override;
    bool confirmer(const QString &texte, const QString &titre) override;
    QString fichierAEcrire(const QString &titre, const QString &proposition) override;
    void apercu(const QString &titre, const Pages &pages) override;
    bool imprimer(const QString &titre, const Pages &pages) override;

private:
    // `longueur`: the most characters the box takes, 0 for no limit.
    // `noms`: offered as the first letters are typed.
    static QString demander(const QString &invite, const QString &titre, const QString &defaut,
                            bool chiffres, qsizetype longueur = 0, const QStringList &noms = {});
};

class FinQt final : public Fin
{
public:
    void terminer() override;
};

// What an input box limited to `longueur` characters says under its prompt once the text is that
// long.
QString avisLongueur(qsizetype longueur);

// The message text with each carriage return turned into a line break.
QString lignesDuMessage(const QString &texte);

} // namespace tivarel::runtime
