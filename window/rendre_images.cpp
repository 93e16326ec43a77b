// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: draws the window's SVG pictures once, at the sizes the first window shows them
// in, into files of bare pixels that the program carries, uncompressed: it then starts without
// reading an SVG, nor loading Qt's SVG library, which it loads only to draw a picture at another
// size (another zoom, another screen scale), and without decoding a PNG.
//
// Usage: tivarel_rendre_images <output folder> <picture.svg>:<size>[:<size>...] ...
// writes <output folder>/<picture>-<size>.rgba, <size> pixels square, row after row, each pixel
// its red, green, blue and alpha bytes in that order, the colours premultiplied by the alpha.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <picture.svg>:<size>[:<size>...] ...\n",
                     argv[0]);
        return 2;
    }
    const QDir sortie(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(sortie.path())) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QStringList parties = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
        QSvgRenderer rendu(parties.front());
        if (!rendu.isValid() || parties.size() < 2) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        const QString nom = QFileInfo(parties.front()).completeBaseName();
        for (qsizetype t = 1; t < parties.size(); ++t) {
            const int taille = parties[t].toInt();
            if (taille <= 0) {
                std::fprintf(stderr, "%s: bad size in %s\n", argv[0], argv[i]);
                return 1;
            }
            QImage image(taille, taille, QImage::Format_RGBA8888_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter peintre(&image);
                rendu.render(&peintre, QRectF(0, 0, taille, taille));
            }
            const QString fichier =
                sortie.filePath(QStringLiteral("%1-%2.rgba").arg(nom).arg(taille));
            QFile pixels(fichier);
            if (!pixels.open(QIODevice::WriteOnly) ||
                pixels.write(reinterpret_cast<const char *>(image.constBits()),
                             image.sizeInBytes()) != image.sizeInBytes() ||
                !pixels.flush()) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(fichier));
                return 1;
            }
        }
    }
    return 0;
}
