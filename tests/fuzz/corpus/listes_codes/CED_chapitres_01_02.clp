[01]
CED=DÉCHETS PROVENANT DE L'EXPLORATION ET DE L'EXPLOITATION DES MINES ET DES CARRIÈRES AINSI QUE DU TRAITEMENT PHYSIQUE ET CHIMIQUE DES MINÉRAUX
[01 01]
CED=déchets provenant de l'extraction des minéraux
[01 01 01]
CED=déchets provenant de l'extraction des minéraux métallifères
[01 01 02]
CED=déchets provenant de l'extraction des minéraux non métallifères
[01 03]
CED=déchets provenant de la transformation physique et chimique des minéraux métallifères
[01 03 04]
CED=stériles acidogènes provenant de la transformation du sulfure (*)
[01 03 05]
CED=autres stériles contenant des substances dangereuses (*)
[01 03 06]
CED=stériles autres que ceux visés aux rubriques 01 03 04 et 01 03 05
[01 03 07]
CED=autres déchets contenant des substances dangereuses provenant de la transformation physique et chimique des minéraux métallifères (*)
[01 03 08]
CED=déchets de poussières et de poudres autres que ceux visés à la rubrique 01 03 07
[01 03 09]
CED=boues rouges issues de la production d'alumine autres que celles visées à la rubrique 01 03 10
[01 03 10]
CED=boues rouges issues de la production d'alumine contenant des substances dangereuses, autres que les déchets visés à la rubrique 01 03 07 (*)
[01 03 99]
CED=déchets non spécifiés ailleurs
[01 04]
CED=déchets provenant de la transformation physique et chimique des minéraux non métallifères
[01 04 07]
CED=déchets contenant des substances dangereuses provenant de la transformation physique et chimique des minéraux non métallifères (*)
[01 04 08]
CED=déchets de graviers et débris de pierres autres que ceux visés à la rubrique 01 04 07
[01 04 09]
CED=déchets de sable et d'argile
[01 04 10]
CED=déchets de poussières et de poudres autres que ceux visés à la rubrique 01 04 07
[01 04 11]
CED=déchets de la transformation de la potasse et des sels minéraux autres que ceux visés à la rubrique 01 04 07
[01 04 12]
CED=stériles et autres déchets provenant du lavage et du nettoyage des minéraux autres que ceux visés aux rubriques 01 04 07 et 01 04 11
[01 04 13]
CED=déchets provenant de la taille et du sciage des pierres autres que ceux visés à la rubrique 01 04 07
[01 04 99]
CED=déchets non spécifiés ailleurs
[01 05]
CED=boues de forage et autres déchets de forage
[01 05 04]
CED=boues et autres déchets de forage à l'eau douce
[01 05 05]
CED=boues et autres déchets de forage contenant des hydrocarbures (*)
[01 05 06]
CED=boues de forage et autres déchets de forage contenant des substances dangereuses (*)
[01 05 07]
CED=boues et autres déchets de forage contenant des sels de baryum, autres que ceux visés aux rubriques 01 05 05 et 01 05 06
[01 05 08]
CED=boues et autres déchets de forage contenant des chlorures, autres que ceux visés aux rubriques 01 05 05 et 01 05 06
[01 05 99]
CED=déchets non spécifiés ailleurs
[02]
CED=DÉCHETS PROVENANT DE L'AGRICULTURE, DE L'HORTICULTURE, DE L'AQUACULTURE, DE LA SYLVICULTURE, DE LA CHASSE ET DE LA PÊCHE AINSI QUE DE LA PRÉPARATION ET DE LA TRANSFORMATION DES ALIMENTS
[02 01]
CED=déchets provenant de l'agriculture, de l'horticulture, de l'aquaculture, de la sylviculture, de la chasse et de la pêche
[02 01 01]
CED=boues provenant du lavage et du nettoyage
[02 01 02]
CED=déchets de tissus animaux
[02 01 03]
CED=déchets de tissus végétaux
[02 01 04]
CED=déchets de matières plastiques (à l'exclusion des emballages)
[02 01 06]
CED=fèces, urine et fumier (y compris paille souillée), effluents, collectés séparément et traités hors site
[02 01 07]
CED=déchets provenant de la sylviculture
[02 01 08]
CED=déchets agrochimiques contenant des substances dangereuses (*)
[02 01 09]
CED=déchets agrochimiques autres que ceux visés à la rubrique 02 01 08
[02 01 10]
CED=déchets métalliques
[02 01 99]
CED=déchets non spécifiés ailleurs
[02 02]
CED=déchets provenant de la préparation et de la transformation de la viande, des poissons et autres aliments d'origine animale
[02 02 01]
CED=boues provenant du lavage et du nettoyage
[02 02 02]
CED=déchets de tissus animaux
[02 02 03]
CED=matières impropres à la consommation ou à la transformation
[02 02 04]
CED=boues provenant du traitement in situ des effluents
[02 02 99]
CED=déchets non spécifiés ailleurs
[02 03]
CED=déchets provenant de la préparation et de la transformation des fruits, des légumes, des céréales, des huiles alimentaires, du cacao, du café, du thé et du tabac, de la production de conserves, de la production de levures et d'extraits de levures, de la préparation et de la fermentation de mélasses
[02 03 01]
CED=boues provenant du lavage, du nettoyage, de l'épluchage, de la centrifugation et de la séparation
[02 03 02]
CED=déchets d'agents de conservation
[02 03 03]
CED=déchets de l'extraction aux solvants
[02 03 04]
CED=matières impropres à la consommation ou à la transformation
[02 03 05]
CED=boues provenant du traitement in situ des effluents
[02 03 99]
CED=déchets non spécifiés ailleurs
[02 04]
CED=déchets de la transformation du sucre
[02 04 01]
CED=terre provenant du lavage et du nettoyage des betteraves
[02 04 02]
CED=carbonate de calcium déclassé
[02 04 03]
CED=boues provenant du traitement in situ des effluents
[02 04 99]
CED=déchets non spécifiés ailleurs
[02 05]
CED=déchets provenant de l'industrie des produits laitiers
[02 05 01]
CED=matières impropres à la consommation ou à la transformation
[02 05 02]
CED=boues provenant du traitement in situ des effluents
[02 05 99]
CED=déchets non spécifiés ailleurs
[02 06]
CED=déchets de boulangerie, pâtisserie, confiserie
[02 06 01]
CED=matières impropres à la consommation ou à la transformation
[02 06 02]
CED=déchets d'agents de conservation
[02 06 03]
CED=boues provenant du traitement in situ des effluents
[02 06 99]
CED=déchets non spécifiés ailleurs
[02 07]
CED=déchets provenant de la production de boissons alcooliques et non alcooliques (sauf café, thé et cacao)
[02 07 01]
CED=déchets provenant d