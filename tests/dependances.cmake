# SPDX-License-Identifier: GPL-3.0-or-later
# The rules of the program's layout, checked on its sources and on what its targets link:
#   - each folder includes only its own headers and those of the folders it may depend on, so
#     the dependencies run one way, without cycles (app → window → series, the record book's
#     plain records, the voice and the run-time services' Qt sides → the plain libraries; the
#     window → its display kit window/presentation/ → the plain libraries and runtime/qt/, never
#     back to the window (window/form1.h, window/controles.h); the record book's side of the
#     program enregistrement/ → the window's interface, the record book, the school's server and
#     the carnet window's plug-in interface; the program → the window, the command line,
#     enregistrement/ and the voice; the teacher's code enseignant/ → the run-time services and
#     the Argon2id plug-in's interface, for the window, the command line and the program; the
#     voice → its engine's plug-in interface);
#   - numbers/, runtime/ (its own files, not qt/ nor widgets/) and series/ include no Qt header;
#   - runtime/qt/, the record book, the school's server, the teacher's code, the command line and
#     the voice include no Qt Widgets header; the teacher's code no Qt SQL header either;
#   - the targets of these folders link no Qt (the plain ones) or no Qt Gui nor Widgets (the
#     others), directly or through another target: their tests and the command line run without
#     a display's libraries; the teacher's code links no Qt SQL;
#   - the worksheets (fiches/) stand on the plain libraries and runtime/qt/ alone, include no Qt
#     Widgets, Qt SQL nor Qt PrintSupport header and link none of them, directly or through
#     another target: Qt Gui's PDF writer paints them, and a printer is its caller's;
#   - the printer (impression/, a plug-in) stands on runtime/qt/'s loader alone; the window and
#     the boxes (runtime/widgets/) include its interface and, with the program and the carnet
#     window's plug-in, link neither it nor Qt PrintSupport, loaded only on demand;
#   - the voice's engine (speechd/) and the Argon2id strings (argon2id/) are plug-ins too, on
#     runtime/qt/'s loader alone: the voice and the teacher's code include their interfaces; the
#     program links none of the plug-ins nor what they bring (Qt TextToSpeech, libsodium, Qt
#     PrintSupport, Qt Charts), directly or through another target, so that its start loads none;
#   - the window includes no Qt SQL header and links no Qt SQL, nor the record book, the school's
#     server, the command line or enregistrement/ that bring it: it knows the record book only
#     through its interface (window/interface_carnet.h), which the program implements with
#     enregistrement/.
#
# Included from tests/CMakeLists.txt, it writes what each of these targets links into liens.cmake
# and registers the test, which runs this file as a script:
# cmake -DSOURCES=<source dir> -DQT_WIDGETS=<QtWidgets include dir> -DLIENS=<liens.cmake>
#       -P dependances.cmake

# The plain and the display-less libraries, and the window, whose links are checked.
set(tivarel_bibliotheques_verifiees tivarel_numbers_integrees
    tivarel_runtime tivarel_series
    tivarel_runtime_qt tivarel_carnet tivarel_ecole tivarel_enseignant tivarel_commande
    tivarel_voix)
set(tivarel_fenetre_verifiee tivarel_window tivarel_window_presentation)
set(tivarel_papier_verifie tivarel_fiches)
set(tivarel_programme_verifie tivarel)
# The program, its boxes and the carnet window's plug-in, which print through the printer's
# plug-in: loaded on demand, never linked.
set(tivarel_sans_imprimante tivarel tivarel_runtime_widgets tivarel_classe)

if(NOT CMAKE_SCRIPT_MODE_FILE)
    # The targets a target links, directly or through another, appended to the list <resultat>.
    function(tivarel_liens cible resultat)
        set(vus ${${resultat}})
        get_target_property(type ${cible} TYPE)
        get_target_property(importee ${cible} IMPORTED)
        set(directs)
        if(NOT importee AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(directs ${cible} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${cible} INTERFACE_LINK_LIBRARIES)
        foreach(lien IN LISTS directs interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lien "${lien}")
            if(TARGET "${lien}" AND NOT lien IN_LIST vus)
                list(APPEND vus ${lien})
                tivarel_liens(${lien} vus)
            endif()
        endforeach()
        set(${resultat} ${vus} PARENT_SCOPE)
    endfunction()

    function(tivarel_test_dependances)
        set(liens "# What each library links, directly or through another (dependances.cmake).\n")
        foreach(bibliotheque IN LISTS tivarel_bibliotheques_verifiees tivarel_fenetre_verifiee
                tivarel_papier_verifie tivarel_programme_verifie tivarel_sans_imprimante)
            set(tous)
            tivarel_liens(${bibliotheque} tous)
            string(APPEND liens "set(liens_${bibliotheque} \"${tous}\")\n")
        endforeach()
        file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/liens.cmake "${liens}")
        get_target_property(entetes_qt Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
        list(FILTER entetes_qt INCLUDE REGEX "/QtWidgets$")
        add_test(NAME dependances
            COMMAND ${CMAKE_COMMAND} -DSOURCES=${PROJECT_SOURCE_DIR} -DQT_WIDGETS=${entetes_qt}
                -DLIENS=${CMAKE_CURRENT_BINARY_DIR}/liens.cmake -P ${CMAKE_CURRENT_LIST_FILE})
    endfunction()

    tivarel_test_dependances()
    return()
endif()

cmake_minimum_required(VERSION 3.25)

# The folders each folder may include from, besides its own.
set(permis_numbers)
set(permis_runtime)
set(permis_runtime/qt runtime)
set(permis_runtime/widgets runtime runtime/qt impression)
set(permis_series runtime numbers)
set(permis_speechd runtime runtime/qt)
set(permis_voix speechd numbers runtime runtime/qt)
set(permis_carnet numbers runtime runtime/qt)
set(permis_ecole carnet numbers runtime runtime/qt)
set(permis_classe carnet fiches numbers runtime runtime/qt runtime/widgets)
set(permis_argon2id runtime runtime/qt)
set(permis_enseignant argon2id runtime runtime/qt)
set(permis_commande carnet ecole enseignant fiches numbers runtime runtime/qt)
set(permis_fiches series numbers runtime runtime/qt)
set(permis_impression runtime runtime/qt)
set(permis_window/presentation numbers runtime runtime/qt)
set(permis_window window/presentation series carnet voix enseignant fiches impression numbers
    runtime runtime/qt runtime/widgets)
set(permis_enregistrement window carnet ecole classe fiches numbers runtime runtime/qt runtime/widgets)
set(permis_app window commande enregistrement fiches voix enseignant)
set(dossiers numbers runtime runtime/qt runtime/widgets series speechd voix fiches carnet ecole
    argon2id enseignant classe impression commande window/presentation window enregistrement app)
# Folders whose headers no program folder includes.
set(autres tests bench)

set(sans_qt numbers runtime series)
set(sans_widgets runtime/qt speechd voix carnet ecole argon2id enseignant commande fiches)
set(sans_sql window window/presentation speechd voix argon2id enseignant fiches impression)
set(sans_impression fiches)

# The class headers of Qt Widgets (<QPushButton>…), named after the files of its include folder.
file(GLOB entetes_widgets RELATIVE ${QT_WIDGETS} ${QT_WIDGETS}/Q*)
if(NOT entetes_widgets)
    message(FATAL_ERROR "No Qt Widgets header found in '${QT_WIDGETS}'")
endif()

set(fautes)

# The folder a project include names ("runtime/qt/reglages.h" → runtime/qt,
# "window/presentation/widgets.h" → window/presentation), or "" for a system
# or a local header.
function(dossier_de inclus resultat)
    set(dossier "")
    if(inclus MATCHES "^(runtime/(qt|widgets)|window/presentation)/")
        set(dossier ${CMAKE_MATCH_1})
    elseif(inclus MATCHES "^([a-z]+)/")
        if(CMAKE_MATCH_1 IN_LIST dossiers OR CMAKE_MATCH_1 IN_LIST autres)
            set(dossier ${CMAKE_MATCH_1})
        endif()
    endif()
    set(${resultat} "${dossier}" PARENT_SCOPE)
endfunction()

foreach(dossier IN LISTS dossiers)
    file(GLOB fichiers ${SOURCES}/${dossier}/*.h ${SOURCES}/${dossier}/*.cpp)
    if(NOT fichiers)
        list(APPEND fautes "${dossier}/: no source found")
    endif()
    foreach(fichier IN LISTS fichiers)
        file(RELATIVE_PATH nom ${SOURCES} ${fichier})
        file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include")
        foreach(ligne IN LISTS lignes)
            if(NOT ligne MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                continue()
            endif()
            set(inclus ${CMAKE_MATCH_1})
            dossier_de(${inclus} de)
            if(de AND NOT de STREQUAL dossier AND NOT de IN_LIST permis_${dossier})
                list(APPEND fautes
                    "${nom} includes ${inclus}: ${dossier}/ may not depend on ${de}/")
            endif()
            if(dossier IN_LIST sans_qt AND inclus MATCHES "^(Q|qt)")
                list(APPEND fautes "${nom} includes ${inclus}: ${dossier}/ is plain C++, no Qt")
            endif()
            if(dossier IN_LIST sans_sql AND inclus MATCHES "^(QSql|QtSql/)")
                list(APPEND fautes "${nom} includes ${inclus}: ${dossier}/ has no Qt SQL")
            endif()
            if(dossier IN_LIST sans_impression AND inclus MATCHES "^(QPrint|QtPrintSupport/)")
                list(APPEND fautes "${nom} includes ${inclus}: ${dossier}/ has no Qt PrintSupport")
            endif()
            if(dossier IN_LIST sans_widgets
               AND (inclus IN_LIST entetes_widgets OR inclus MATCHES "^QtWidgets/"))
                list(APPEND fautes "${nom} includes ${inclus}: ${dossier}/ has no widget")
            endif()
        endforeach()
    endforeach()
endforeach()

# What the plain and the display-less targets link, all the way down (written at configure time).
include(${LIENS})
foreach(bibliotheque IN LISTS tivarel_bibliotheques_verifiees)
    if(NOT DEFINED liens_${bibliotheque})
        list(APPEND fautes "${bibliotheque}: its links are not in ${LIENS}")
    endif()
    foreach(lien IN LISTS liens_${bibliotheque})
        if(bibliotheque MATCHES "^tivarel_(numbers_integrees|runtime|series)$" AND lien MATCHES "^Qt6?::")
            list(APPEND fautes "${bibliotheque} links ${lien}: it is plain C++")
        elseif(lien MATCHES "^Qt6?::(Widgets|Gui)$")
            list(APPEND fautes "${bibliotheque} links ${lien}: it has no display")
        elseif(bibliotheque STREQUAL "tivarel_enseignant"
               AND lien MATCHES "^(Qt6?::Sql|tivarel_(carnet|ecole))$")
            list(APPEND fautes "${bibliotheque} links ${lien}: the teacher's code knows no Qt SQL")
        endif()
    endforeach()
endforeach()

# The window, and what it links all the way down.
foreach(cible IN LISTS tivarel_fenetre_verifiee)
    if(NOT DEFINED liens_${cible})
        list(APPEND fautes "${cible}: its links are not in ${LIENS}")
    endif()
    foreach(lien IN LISTS liens_${cible})
        if(lien MATCHES "^(Qt6?::Sql|tivarel_(carnet|ecole|commande|enregistrement))$")
            list(APPEND fautes "${cible} links ${lien}: the window knows no Qt SQL")
        endif()
        if(lien MATCHES "^(Qt6?::PrintSupport|tivarel_impression)$")
            list(APPEND fautes "${cible} links ${lien}: the printer is a plug-in, loaded on demand")
        endif()
        if(cible STREQUAL "tivarel_window_presentation" AND lien STREQUAL "tivarel_window")
            list(APPEND fautes "${cible} links ${lien}: the display kit knows no window")
        endif()
    endforeach()
endforeach()

# The program, and what it links all the way down: no plug-in, nothing only a plug-in needs.
foreach(cible IN LISTS tivarel_programme_verifie)
    if(NOT DEFINED liens_${cible})
        list(APPEND fautes "${cible}: its links are not in ${LIENS}")
    endif()
    foreach(lien IN LISTS liens_${cible})
        if(lien MATCHES "^(Qt6?::(TextToSpeech|PrintSupport|Charts)|PkgConfig::SODIUM)$"
           OR lien MATCHES "^tivarel_(speechd|argon2id|impression|classe)$")
            list(APPEND fautes "${cible} links ${lien}: a plug-in's, loaded on first use")
        endif()
    endforeach()
endforeach()

# The worksheets, and what they link all the way down.
foreach(cible IN LISTS tivarel_papier_verifie)
    if(NOT DEFINED liens_${cible})
        list(APPEND fautes "${cible}: its links are not in ${LIENS}")
    endif()
    foreach(lien IN LISTS liens_${cible})
        if(lien MATCHES "^Qt6?::(Widgets|Sql|PrintSupport)$"
           OR lien MATCHES "^tivarel_(window|carnet|ecole|commande|enregistrement|classe)")
            list(APPEND fautes "${cible} links ${lien}: the worksheets paint with Qt Gui alone")
        endif()
    endforeach()
endforeach()

# What prints, and what it links all the way down.
foreach(cible IN LISTS tivarel_sans_imprimante)
    if(NOT DEFINED liens_${cible})
        list(APPEND fautes "${cible}: its links are not in ${LIENS}")
    endif()
    foreach(lien IN LISTS liens_${cible})
        if(lien MATCHES "^(Qt6?::PrintSupport|tivarel_impression)$")
            list(APPEND fautes "${cible} links ${lien}: the printer is a plug-in, loaded on demand")
        endif()
    endforeach()
endforeach()

if(fautes)
    list(JOIN fautes "\n  " texte)
    message(FATAL_ERROR "The layout's rules are broken:\n  ${texte}")
endif()
message(STATUS "The dependencies run one way; the plain and the display-less parts stay so")
