#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of Tivarel, over a real AT-SPI bus.

lecteur_ecran.py <host program>

Run by lancer.sh, inside its own session bus, accessibility bus and virtual X display. Starts the
window (tests/atspi/hote.cpp: the draws are scripted), walks its accessible tree and checks the
role and name of every control the child or the teacher uses; then drives a series with the
keyboard, as a blind child would, and checks the events a screen reader receives: the series of
«10 nombres» chosen in the menu, the range changed by the teacher, the new number to read, the
words written back for «42», «Bravo !», the focus going straight to the answer box from
«Commencer» and from «Suite», and the account of the series shown when its tenth number is won.
Every wait has a deadline: the test fails, it never hangs.
"""

import os
import re
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

DELAI = 15  # seconds for any one thing to happen
DEUX = "\u00a0: "
CONSIGNE = "Réglez l'intervalle de travail puis cliquer sur le bouton Commencer."
TRANSCRIPTION = "Transcription en lettres du nombre qui a été tapé en chiffres"
# The numbers of the series after the first two (tests/atspi/hote.cpp), the last one its tenth.
SUITE_DE_LA_SERIE = (23, 58, 71, 80, 96, 35, 64, 19)
# «10 nombres en 14 s — 42,8 par minute», the time and the rate as the clock made them.
BILAN = re.compile(r"10 nombres en (\d+ min( \d+ s)?|\d+ s) \u2014 \d+,\d par minute")


class Echec(Exception):
    pass


def verifier(condition, message):
    if not condition:
        raise Echec(message)


def decrire(objet):
    """Role, name and description, or None for an object that went away."""
    try:
        return objet.getRoleName(), objet.name, objet.description
    except Exception:  # the object died between the event and the question
        return None


class Ecoute:
    """Every event of interest, with what its source said of itself when it arrived."""

    TYPES = (
        "object:property-change:accessible-name",
        "object:text-changed:insert",
        "object:state-changed:showing",
        "focus:",
    )

    def __init__(self):
        self.evenements = []
        pyatspi.Registry.registerEventListener(self.noter, *self.TYPES)

    def noter(self, event):
        source = decrire(event.source)
        if source is None:
            return
        role, nom, description = source
        donnee = event.any_data if isinstance(event.any_data, str) else None
        self.evenements.append(
            {
                "type": event.type,
                "role": role,
                "nom": nom,
                "description": description,
                "donnee": donnee,
                "detail1": event.detail1,
            }
        )

    def marque(self):
        return len(self.evenements)

    def depuis(self, marque, type_):
        return [e for e in self.evenements[marque:] if e["type"].startswith(type_)]

    def focus_depuis(self, marque):
        return [e["nom"] for e in self.depuis(marque, "focus")]


def attendre(condition, quoi):
    """Runs the GLib loop, where the events arrive, until `condition()` holds."""
    contexte = GLib.MainContext.default()
    fin = time.monotonic() + DELAI
    reveil = GLib.timeout_add(50, lambda: True)  # wakes the loop up to look at the clock
    try:
        while time.monotonic() < fin:
            resultat = condition()
            if resultat:
                return resultat
            contexte.iteration(True)
    finally:
        GLib.source_remove(reveil)
    raise Echec(f"pas dans les {DELAI} s : {quoi}")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=DELAI)


def touches(*noms):
    for nom in noms:
        xdotool("key", "--clearmodifiers", nom)


def recu(ecoute, marque, type_, quoi, **attendu):
    """Waits for an event of that type, since the mark, whose fields have the given values."""
    attendre(lambda: any(all(e[cle] == valeur for cle, valeur in attendu.items())
                         for e in ecoute.depuis(marque, type_)), quoi)


def focus_droit(ecoute, marque, depart, arrivee):
    """The focus went from `depart` to `arrivee`, since the mark, through nothing else."""
    attendre(lambda: arrivee in ecoute.focus_depuis(marque), f"le focus sur « {arrivee} »")
    verifier(ecoute.focus_depuis(marque) == [arrivee],
             f"de « {depart} », le focus passe par : {ecoute.focus_depuis(marque)}")


def application():
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        if app is not None and app.name == "tivarel" and app.childCount > 0:
            return app
    return None


def descendants(objet):
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def arbre(fenetre):
    return [d for d in (decrire(o) for o in descendants(fenetre)) if d is not None]


def verifier_arbre(fenetre):
    """The role and name of every control of the idle window."""
    vus = arbre(fenetre)
    noms = [(role, nom) for role, nom, _ in vus]
    attendus = [
        ("label", "Tivarel CP CE"),
        ("label", "Nombres de "),
        ("label", "à"),
        ("text", "Nombre minimum" + DEUX + "0"),
        ("text", "Nombre maximum" + DEUX + "10"),
        ("push button", "Changer le minimum"),
        ("push button", "Changer le maximum"),
        ("push button", "Commencer"),
        ("push button", "Arrêter"),
        ("push button", "Suite"),
        ("text", "Nombre à lire" + DEUX + CONSIGNE),
        ("label", "Lire ce nombre puis l'écrire en chiffres:"),
        ("panel", "Ecrire ici le nombre en chiffres:"),
        ("text", "Réponse en chiffres"),
        ("label", "Traduction automatique de la réponse:"),
        ("notification", "Bravo !"),
        ("image", "Visage souriant"),
        ("label", "Temps"),
        ("text", "Temps écoulé"),
        ("text", "Numéro de l'exercice"),
        ("label", "Rendement/mn"),
        ("text", "Rendement par minute"),
        ("menu item", "Menu"),
        ("menu item", "Inscrire son nom"),
        ("menu item", "Quitter"),
        ("menu item", "Options"),
        ("menu item", "?"),
        ("menu item", "Aide"),
        ("menu item", "A propos de ce logiciel"),
    ]
    manquants = [a for a in attendus if a not in noms]
    verifier(not manquants, f"absents de l'arbre : {manquants}\narbre : {noms}")
    # The labels named by their changing text: empty for now, known by their descriptions.
    for description in (TRANSCRIPTION, "Nom de l'utilisateur"):
        verifier(
            ("label", "", description) in vus,
            f"pas d'étiquette vide décrite « {description} » : {vus}",
        )
    # Nothing the child sees is an unnamed filler or repeats «Bravo !».
    bravos = [v for v in vus if v[1] == "Bravo !"]
    verifier(len(bravos) == 1, f"«Bravo !» nomme plus d'un objet : {bravos}")
    nommes = [v for v in vus if v[0] == "filler" and v[1]]
    verifier(not nommes, f"des zones vides portent un nom : {nommes}")


def coche(fenetre, nom):
    """Whether the menu item of that name is checked."""
    for objet in descendants(fenetre):
        vu = decrire(objet)
        if vu is not None and vu[0].endswith("menu item") and vu[1] == nom:
            return objet.getState().contains(pyatspi.STATE_CHECKED)
    raise Echec(f"pas d'élément de menu « {nom} » dans l'arbre")


def gagner(ecoute, nombre):
    """The child types the number and wins: «Bravo !» is announced, the focus goes to «Suite»."""
    marque = ecoute.marque()
    touches(*str(nombre))
    recu(ecoute, marque, "object:state-changed:showing", f"«Bravo !» pour {nombre}",
         role="notification", nom="Bravo !", detail1=1)
    return marque


def scenario(hote, ecoute):
    app = attendre(application, "l'application tivarel sur le bus d'accessibilité")
    fenetre = attendre(
        lambda: next((app.getChildAtIndex(i) for i in range(app.childCount)
                      if app.getChildAtIndex(i).getRoleName() == "frame"), None),
        "la fenêtre Tivarel",
    )
    verifier(fenetre.name == "Tivarel", f"fenêtre nommée « {fenetre.name} »")
    verifier_arbre(fenetre)

    # The keyboard goes to the window; the focus is on «Commencer».
    fenetres = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(hote.pid), "--name",
         "^Tivarel$"],
        check=True, timeout=DELAI, capture_output=True, text=True).stdout.split()
    xdotool("windowfocus", "--sync", fenetres[0])
    attendre(lambda: "Commencer" in ecoute.focus_depuis(0), "le focus sur « Commencer »")

    # The teacher chooses a series of ten numbers: Options, Longueur de la série, 10 nombres.
    verifier(not coche(fenetre, "10 nombres"), "« 10 nombres » déjà coché")
    marque = ecoute.marque()
    touches("alt+o", "l", "1")
    attendre(lambda: ecoute.focus_depuis(marque)[-1:] == ["Commencer"],
             "le focus revenu sur « Commencer » après le menu")
    attendre(lambda: coche(fenetre, "10 nombres"), "« 10 nombres » coché")

    # The teacher sets the largest number: Tab twice, Enter, the box answers 99.
    marque = ecoute.marque()
    touches("Tab", "Tab")
    attendre(lambda: ecoute.focus_depuis(marque)[-1:] == ["Changer le maximum"],
             "le focus sur « Changer le maximum »")
    verifier(ecoute.focus_depuis(marque) == ["Changer le minimum", "Changer le maximum"],
             f"focus : {ecoute.focus_depuis(marque)}")
    touches("Return")
    attendre(lambda: any(e["nom"] == "Nombre maximum" + DEUX + "99"
                         for e in ecoute.depuis(marque, "object:property-change")),
             "le nouveau maximum annoncé")
    touches("shift+Tab", "shift+Tab")
    attendre(lambda: ecoute.focus_depuis(marque)[-1:] == ["Commencer"],
             "le focus revenu sur « Commencer »")

    # The series starts: the number to read is announced, the focus goes straight to the answer.
    marque = ecoute.marque()
    touches("Return")
    focus_droit(ecoute, marque, "Commencer", "Réponse en chiffres")
    recu(ecoute, marque, "object:text-changed:insert",
         "le texte « quarante-deux » inséré dans le nombre à lire",
         role="text", donnee="quarante-deux")
    recu(ecoute, marque, "object:property-change", "le nom « Nombre à lire : quarante-deux »",
         nom="Nombre à lire" + DEUX + "quarante-deux")

    # The child types 4 then 2: the words written back, then «Bravo !», then «Suite».
    for touche, mots in (("4", "quatre"), ("2", "quarante-deux")):
        marque = ecoute.marque()
        touches(touche)
        recu(ecoute, marque, "object:property-change", f"les mots « {mots} » écrits en retour",
             role="label", description=TRANSCRIPTION, nom=mots)
    recu(ecoute, marque, "object:state-changed:showing", "la notification « Bravo ! »",
         role="notification", nom="Bravo !", detail1=1)
    focus_droit(ecoute, marque, "Réponse en chiffres", "Suite")

    # Enter on «Suite»: the next number, and the focus straight back to the answer.
    marque = ecoute.marque()
    touches("Return")
    focus_droit(ecoute, marque, "Suite", "Réponse en chiffres")
    recu(ecoute, marque, "object:text-changed:insert", "le nombre suivant, « dix-sept »",
         donnee="dix-sept")

    # The rest of the ten numbers, each won then left with Enter on «Suite».
    for nombre in (17,) + SUITE_DE_LA_SERIE[:-1]:
        marque = gagner(ecoute, nombre)
        focus_droit(ecoute, marque, "Réponse en chiffres", "Suite")
        marque = ecoute.marque()
        touches("Return")
        focus_droit(ecoute, marque, "Suite", "Réponse en chiffres")

    # The tenth win ends the series by itself: its account shows, a notification read at once.
    marque = gagner(ecoute, SUITE_DE_LA_SERIE[-1])
    bilan = attendre(lambda: next((e["nom"] for e in ecoute.depuis(
        marque, "object:state-changed:showing") if e["role"] == "notification"
        and e["detail1"] == 1 and BILAN.fullmatch(e["nom"] or "")), None),
        "le bilan de la série, « 10 nombres en … par minute », annoncé")
    print(f"Bilan entendu : « {bilan} »")

    # Ctrl+Q ends the program.
    touches("ctrl+q")
    try:
        code = hote.wait(timeout=DELAI)
    except subprocess.TimeoutExpired:
        raise Echec("Ctrl+Q n'a pas terminé le programme")
    verifier(code == 0, f"le programme s'est terminé avec le code {code}")
    pyatspi.Registry.deregisterEventListener(ecoute.noter, *Ecoute.TYPES)


def main():
    # Stopped from outside (the wrapper's time limit), the program is still stopped below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    environnement = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    # Listening before the program starts, as a screen reader does: none of its events is missed.
    ecoute = Ecoute()
    hote = subprocess.Popen([sys.argv[1]], env=environnement)
    try:
        scenario(hote, ecoute)
    except Echec as e:
        print(f"ÉCHEC : {e}", file=sys.stderr)
        # What the screen reader heard last, to tell a fault of the program from one of the desktop.
        print("Derniers événements reçus :", file=sys.stderr)
        for evenement in ecoute.evenements[-25:]:
            print(f"  {evenement['type']} {evenement['role']} « {evenement['nom']} »"
                  f" {evenement['donnee'] or ''} {evenement['detail1']}", file=sys.stderr)
        return 1
    finally:
        if hote.poll() is None:
            hote.kill()
            hote.wait()
    print("Le lecteur d'écran a suivi la série")
    return 0


if __name__ == "__main__":
    sys.exit(main())
