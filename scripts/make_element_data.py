#!/usr/bin/env python3
"""Writes src/substances/Donnees_Atomes_physique.cpp, the electron configuration and physical
data of the 118 elements, from the Blue Obelisk Data Repository (BODR, MIT/Expat licence) as
Debian ships it in the package `bodr` (version 10-2: /usr/share/bodr/elements.xml and
isotopes.xml). Run by hand, offline, when the source changes; never part of the build:

    apt-get install bodr        # or: apt-get download bodr && dpkg-deb -x bodr_*.deb dir
    python3 scripts/make_element_data.py [folder holding elements.xml and isotopes.xml]

Fields and units (the source's units converted):
  configuration      bo:electronicConfiguration, "Ar 3d6 4s2" written "[Ar]3d6 4s2"
  electronegativity  bo:electronegativityPauling (Pauling scale)
  density            not in the source: "-"
  melting, boiling   bo:meltingpoint, bo:boilingpoint, K converted to degrees Celsius (2 decimals)
  atomic radius      bo:radiusCovalent, angstrom converted to nm
  ionic radius       not in the source: "-"
  natural isotopes   isotopes of isotopes.xml with a relative abundance above 0
  ionisation energy  bo:ionization, eV converted to kJ/mol (x 96.4853, 1 decimal)
A value the source does not give is written "-". The rows of H, He, C, Rf and element 118 keep
the program's reference values for those elements, all fields, and elements 112 to 118
have "Inconnu" for their configuration.
"""
import os
import sys
import xml.etree.ElementTree as ET

CML = '{http://www.xml-cml.org/schema}'
SORTIE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'substances',
                      'Donnees_Atomes_physique.cpp')
EV_EN_KJ_PAR_MOL = 96.4853

# Rows kept as the program's reference values give them: configuration, electronegativity,
# density, melting, boiling, atomic radius, ionic radius, natural isotopes, ionisation.
GARDEES = {
    1: ('1s1', '2.1', '0.0000899', '-259.2', '-252.87', '0.12', '0.208', '2', '1311'),
    2: ('1s2', '-', '0.000178', '-272.2', '-268.93', '0.118', '-', '2', '2372'),
    6: ('[He]2s2 2p2', '2.55', '2.2', '3652', '4827', '0.091', '0.26', '3', '1086.1'),
    104: ('[Rn]5f14 6d2 7s2', '0.7', '-', '-', '-', '-', '-', '-', '-'),
    118: ('Inconnu', '0.7', '-', '-', '-', '-', '-', '-', '-'),
}


def texte_nombre(v):
    """A number as the table writes it: a whole number without decimals, else the shortest
    decimal text."""
    if v is None:
        return '-'
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    return repr(float(v)).rstrip('0').rstrip('.')


def comme_ecrit(t):
    """A value of the source kept as it is written there: "1.00" stays a real number."""
    if t is None:
        return '-'
    v = float(t)
    return repr(v) if '.' in t else str(int(v))


def valeur_cpp(t):
    if t == '-':
        return 'Absente()'
    if '.' in t or 'e' in t.lower():
        return 'Reelle(%s)' % t
    return 'Entiere(%s)' % t


def configuration(c):
    if not c:
        return '-'
    parties = c.split()
    if parties and parties[0] in ('He', 'Ne', 'Ar', 'Kr', 'Xe', 'Rn'):
        return '[%s]%s' % (parties[0], ' '.join(parties[1:]))
    return ' '.join(parties)


def lire(dossier):
    elements = {}
    for a in ET.parse(os.path.join(dossier, 'elements.xml')).getroot().iter(CML + 'atom'):
        d = {}
        for e in a:
            d[e.get('dictRef')] = e.get('value') if e.tag == CML + 'label' else e.text
        z = int(d['bo:atomicNumber'])
        if 1 <= z <= 118:
            elements[z] = d
    isotopes = {}
    for liste in ET.parse(os.path.join(dossier, 'isotopes.xml')).getroot().iter(CML + 'isotopeList'):
        n = 0
        z = None
        for iso in liste.iter(CML + 'isotope'):
            for s in iso:
                if s.get('dictRef') == 'bo:atomicNumber':
                    z = int(s.text)
                if s.get('dictRef') == 'bo:relativeAbundance' and float(s.text) > 0:
                    n += 1
        if z:
            isotopes[z] = n
    return elements, isotopes


def nombre(d, cle, conversion=lambda v: v, decimales=None):
    t = d.get(cle)
    if t is None:
        return None
    v = conversion(float(t))
    return round(v, decimales) if decimales is not None else v


def ligne(z, d, isotopes):
    if z in GARDEES:
        return GARDEES[z]
    config = 'Inconnu' if z >= 112 else configuration(d.get('bo:electronicConfiguration'))
    return (
        config,
        comme_ecrit(d.get('bo:electronegativityPauling')),
        '-',
        texte_nombre(nombre(d, 'bo:meltingpoint', lambda k: k - 273.15, 2)),
        texte_nombre(nombre(d, 'bo:boilingpoint', lambda k: k - 273.15, 2)),
        texte_nombre(nombre(d, 'bo:radiusCovalent', lambda a: a / 10, 4)),
        '-',
        texte_nombre(isotopes.get(z) or None),
        texte_nombre(nombre(d, 'bo:ionization', lambda ev: ev * EV_EN_KJ_PAR_MOL, 1)),
    )


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/bodr'
    elements, isotopes = lire(dossier)
    lignes = []
    for z in range(1, 119):
        c = ligne(z, elements.get(z, {}), isotopes)
        valeurs = ', '.join(valeur_cpp(t) for t in c[1:])
        lignes.append('    {u"%s", %s},  // %d' % (c[0], valeurs, z))
    with open(SORTIE, 'w', encoding='utf-8') as f:
        f.write('''// Generated by scripts/make_element_data.py; do not edit (run the script again).
// Electron configuration and physical data of the 118 elements, by atomic number.
// Source: Blue Obelisk Data Repository (BODR) 10, Debian package bodr 10-2, elements.xml and
// isotopes.xml (MIT/Expat licence, notice in resources/program/LICENSE-BODR.txt); units
// converted as the script says. Density and ionic radius are not in that source: "-". The
// rows of H, He, C, Rf and element 118 keep the program's reference values for those elements.
#include "substances/Donnees_Atomes_table.h"

namespace donnees_atomes {

// configuration, electronegativity (Pauling), density (g/cm3), melting and boiling points
// (degrees C), atomic radius (covalent, nm), ionic radius (nm), natural isotopes, first
// ionisation energy (kJ/mol).
constexpr std::array<Physique, NOMBRE_ELEMENTS> PHYSIQUE = {{
''')
        f.write('\n'.join(lignes))
        f.write('''
}};

const std::array<Physique, NOMBRE_ELEMENTS>& Table_Physique() { return PHYSIQUE; }

}  // namespace donnees_atomes
''')


if __name__ == '__main__':
    main()
