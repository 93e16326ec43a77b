// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/ecole.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include "runtime/qt/reglages.h"

namespace tivarel::ecole {

// Nothing below a critical message is shown unless the rules say so: the IT person turns the
// category on, the teacher never sees it.
Q_LOGGING_CATEGORY(lcEcole, "tivarel.ecole", QtCriticalMsg)

namespace {

// A value as libpq's connection strings read it: in single quotes, with \ and ' escaped. Qt turns
// every ';' of the options into a space, so a value holding one cannot be passed on faithfully:
// lireAdresse refuses it.
QString entreGuillemets(QString valeur)
{
    valeur.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    valeur.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + valeur + QLatin1Char('\'');
}

Configuration refus(const QString &raison)
{
    return {true, std::nullopt,
            QStringLiteral("L'adresse du serveur du carnet ne peut pas être utilisée : %1.")
                .arg(raison)};
}

const QString SansMotDePasse =
    QStringLiteral("elle contient un mot de passe, qui n'a rien à faire dans les réglages ; "
                   "mettez-le dans le fichier ~/.pgpass (ou celui que nomme PGPASSFILE)");

} // namespace

QString Adresse::description() const
{
    const QString ou = hote.isEmpty() ? QStringLiteral("localhost") : hote;
    return (port > 0 ? QStringLiteral("%1:%2").arg(ou).arg(port) : ou) + QLatin1Char('/') + base;
}

QString Adresse::options(int delaiParDefaut) const
{
    // Once connected, a network that goes silent is noticed by TCP within about twice the delay
    // (keepalives, and data left unacknowledged), and a statement the server takes longer over
    // than the delay is cancelled by the server. The server's compiling of a query (JIT) is off:
    // the readings' queries are short, and compiling one costs more than it saves.
    const int secondes = std::max(delaiParDefaut, 1);
    QStringList liste{
        QStringLiteral("connect_timeout=%1").arg(delaiConnexion > 0 ? delaiConnexion : secondes),
        QStringLiteral("application_name='tivarel'"),
        QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=%1").arg(secondes),
        QStringLiteral("keepalives_interval=1"),
        QStringLiteral("keepalives_count=%1").arg(secondes),
        QStringLiteral("tcp_user_timeout=%1").arg(secondes * 1000),
        QStringLiteral("options=") +
            entreGuillemets(
                QStringLiteral("-c statement_timeout=%1 -c jit=off").arg(secondes * 1000))};
    if (!sslmode.isEmpty()) {
        liste << QStringLiteral("sslmode=") + entreGuillemets(sslmode);
    }
    if (!sslrootcert.isEmpty()) {
        liste << QStringLiteral("sslrootcert=") + entreGuillemets(sslrootcert);
    }
    return liste.join(QLatin1Char(';'));
}

Configuration lireAdresse(const QString &uri)
{
    const QString texte = uri.trimmed();
    if (!texte.startsWith(QLatin1String("postgresql://")) &&
        !texte.startsWith(QLatin1String("postgres://"))) {
        return refus(QStringLiteral("elle doit commencer par postgresql://, comme "
                                    "postgresql://tivarel@ecole.lan/tivarel"));
    }
    const QUrl url(texte, QUrl::TolerantMode);
    if (!url.isValid()) {
        return refus(QStringLiteral("elle n'est pas écrite comme une adresse "
                                    "(postgresql://utilisateur@serveur:port/base)"));
    }
    if (!url.password().isEmpty()) {
        return refus(SansMotDePasse);
    }
    Adresse a;
    a.hote = url.host(QUrl::FullyDecoded);
    a.port = url.port(-1);
    a.utilisateur = url.userName(QUrl::FullyDecoded);
    a.base = url.path(QUrl::FullyDecoded);
    if (a.base.startsWith(QLatin1Char('/'))) {
        a.base.remove(0, 1);
    }
    if (a.base.isEmpty() || a.base.contains(QLatin1Char('/'))) {
        return refus(QStringLiteral("elle doit nommer la base après le serveur, comme "
                                    "postgresql://tivarel@ecole.lan/tivarel"));
    }
    for (const auto &[cle, valeur] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (valeur.contains(QLatin1Char(';'))) {
            return refus(
                QStringLiteral("la valeur du paramètre « %1 » contient un « ; »").arg(cle));
        }
        if (cle == QLatin1String("password")) {
            return refus(SansMotDePasse);
        }
        if (cle == QLatin1String("host")) {
            a.hote = valeur;
        } else if (cle == QLatin1String("port")) {
            bool nombre = false;
            a.port = valeur.toInt(&nombre);
            if (!nombre || a.port < 1 || a.port > 65535) {
                return refus(
                    QStringLiteral("le port « %1 » n'est pas un nombre de 1 à 65535").arg(valeur));
            }
        } else if (cle == QLatin1String("sslmode")) {
            static const QStringList Modes = {"disable", "allow",     "prefer",
                                              "require", "verify-ca", "verify-full"};
            if (!Modes.contains(valeur)) {
                return refus(QStringLiteral("sslmode vaut « %1 » ; il peut valoir %2")
                                 .arg(valeur, Modes.join(QStringLiteral(", "))));
            }
            a.sslmode = valeur;
        } else if (cle == QLatin1String("sslrootcert")) {
            a.sslrootcert = valeur;
        } else if (cle == QLatin1String("connect_timeout")) {
            bool nombre = false;
            a.delaiConnexion = valeur.toInt(&nombre);
            if (!nombre || a.delaiConnexion < 1 || a.delaiConnexion > 600) {
                return refus(QStringLiteral("connect_timeout vaut « %1 » ; il faut un nombre de "
                                            "secondes de 1 à 600")
                                 .arg(valeur));
            }
        } else {
            return refus(QStringLiteral("le paramètre « %1 » n'est pas pris en charge (host, "
                                        "port, sslmode, sslrootcert et connect_timeout le sont)")
                             .arg(cle));
        }
    }
    return {true, a, {}};
}

Configuration configuration()
{
    if (qEnvironmentVariableIsSet(VariableServeur)) {
        const QString valeur = qEnvironmentVariable(VariableServeur).trimmed();
        return valeur.isEmpty() ? Configuration{} : lireAdresse(valeur);
    }
    const QString valeur = reglages::ouvrir()->value(reglages::cle::Serveur).toString().trimmed();
    return valeur.isEmpty() ? Configuration{} : lireAdresse(valeur);
}

} // namespace tivarel::ecole
