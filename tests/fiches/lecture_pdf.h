// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PDF read back as its reader would: poppler's tools run on the file, their text normalised.
// The worksheets' tests and the dialog's share it.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

namespace tivarel::test {

struct Sortie
{
    int statut = -1;
    QString texte;
};

// A poppler or qpdf tool on the file; a generous watchdog only against a tool that hangs.
inline Sortie executer(const QString &programme, const QStringList &arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForFinished(60000)) {
        processus.kill();
        processus.waitForFinished();
        return {};
    }
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            QString::fromUtf8(processus.readAllStandardOutput())};
}

struct Mot
{
    QRectF boite; // in points from the page's top left corner
    QString texte;
};

struct Page
{
    QString texte; // pdftotext -layout, NFKC
    std::vector<Mot> mots;
};

// Every page of a PDF as pdftotext reads it: the text in its layout, normalised with NFKC (Qt
// writes the ligatures it shapes, «ﬃ», as one character), and each word with its box.
inline std::vector<Page> lirePages(const QString &pdf)
{
    std::vector<Page> pages;
    const Sortie boites =
        executer(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression page(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mot(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto p = page.globalMatch(boites.texte); p.hasNext();) {
        Page lue;
        const QString contenu = p.next().captured(1);
        for (auto m = mot.globalMatch(contenu); m.hasNext();) {
            const QRegularExpressionMatch trouve = m.next();
            const QPointF haut(trouve.captured(1).toDouble(), trouve.captured(2).toDouble());
            const QPointF bas(trouve.captured(3).toDouble(), trouve.captured(4).toDouble());
            lue.mots.push_back(
                {QRectF(haut, bas), trouve.captured(5).normalized(QString::NormalizationForm_KC)});
        }
        const int numero = static_cast<int>(pages.size()) + 1;
        lue.texte =
            executer(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(numero),
                      QStringLiteral("-l"), QString::number(numero), pdf, QStringLiteral("-")})
                .texte.normalized(QString::NormalizationForm_KC);
        pages.push_back(std::move(lue));
    }
    return pages;
}

// What is wrong with a PDF as a file: qpdf's check, its pages' size (in points, within one: Qt
// writes the page's box in whole points), a font not embedded; empty when nothing is.
inline QString defautDuPdf(const QString &pdf, double largeur, double hauteur)
{
    const Sortie qpdf = executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (qpdf.statut != 0) {
        return qpdf.texte;
    }
    const Sortie info = executer(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression taille(
        QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts \(A4\))"));
    const QRegularExpressionMatch a4 = taille.match(info.texte);
    if (!a4.hasMatch() || std::abs(a4.captured(1).toDouble() - largeur) >= 1 ||
        std::abs(a4.captured(2).toDouble() - hauteur) >= 1) {
        return info.texte;
    }
    // The «emb» column, fifth from the end, of every font's line after the two of the header.
    const QStringList polices =
        executer(QStringLiteral("pdffonts"), {pdf}).texte.split(u'\n', Qt::SkipEmptyParts);
    if (polices.size() < 3) {
        return QStringLiteral("aucune police");
    }
    for (const QString &ligne : polices.mid(2)) {
        const QStringList colonnes = ligne.split(u' ', Qt::SkipEmptyParts);
        if (colonnes.size() < 6 || colonnes[colonnes.size() - 5] != u"yes") {
            return ligne;
        }
    }
    return {};
}

// The numbered rows of a page's text: «12.   quatre-vingt-dix-sept» → (12, the rest).
inline std::vector<std::pair<int, QString>> rangs(const QString &texte)
{
    static const QRegularExpression rang(QStringLiteral(R"(^\s*(\d+)\.\s+(\S.*?)\s*$)"),
                                         QRegularExpression::MultilineOption);
    std::vector<std::pair<int, QString>> lus;
    for (auto r = rang.globalMatch(texte); r.hasNext();) {
        const QRegularExpressionMatch m = r.next();
        lus.emplace_back(m.captured(1).toInt(), m.captured(2));
    }
    return lus;
}

} // namespace tivarel::test
