[47]
Rubrique=Aluminium (fabrication du sulfate d') et fabrication d'aluns
Quantite0=1° par le lavage des terres alumineuses grillées#A 0,5
Quantite1=2° par l'action de l'acide sulfurique sur la bauxite (voir 2546)
[70]
Rubrique=Bains et boues provenant du dérochage des métaux (traitement des) par l'acide nitrique#A 0,5
[187]
Rubrique=Etamage des glaces (ateliers d')#D
[195]
Rubrique=Ferro-silicium (dépôts de)#D
[1312]
Rubrique=Produits explosifs (mise en œuvre de) à des fins industrielles telles que découpage, formage, emboutissage, placage de métaux.
Quantite0=La quantité unitaire étant supérieure à 10 g#A 3
[1413]
Rubrique=Gaz naturel ou biogaz, sous pression (installations de remplissage de réservoirs alimentant des moteurs, ou autres appareils, de véhicules ou engins de transport fonctionnant au gaz naturel ou biogaz et comportant des organes de sécurité), le débit total en sortie du système de compression étant :
Quantite0=1. Supérieur ou égal à 2 000 m³/h ou si la masse totale de gaz contenu dans l'installation est supérieure à 10 t#A 1
Quantite1=2. Supérieur ou égal à 80 m³/h, mais inférieur à 2 000 m³/h, ou si la masse de gaz contenu dans l'installation est supérieure à 1 t#DC
Quantite2=Nota.-Les débits sont exprimés pour une température de gaz de 273,15 K à une pression de 101,325 kPa.
[1414]
Rubrique=Gaz inflammables liquéfiés (installation de remplissage ou de chargement ou de déchargement ou de distribution de)
Quantite0=1. Installations de re[4110]
Rubrique=Toxicité aiguë catégorie 1 pour l'une au moins des voies d'exposition, à l'exclusion del'uranium et ses composés.
Quantite0=1. Substances et mélanges solides.
Quantite1=La quantité totale susceptible d'être présente dans l'installation étant :
Quantite2=a) Supérieure ou égale à 1 t#A 1
Quantite3=b) Supérieure ou égale à 200 kg, mais inférieure à 1 t#DC
Quantite4=2. Substances et mélanges liquides.
Quantite5=La quantité totale susceptible d'être présente dans l'installation étant :
Quantite6=a) Supérieure ou égale à 250 kg#A 1
Quantite7=b) Supérieure ou égale à 50 kg, mais inférieure à 250 kg#DC
Quantite8=3. Gaz ou gaz liquéfiés.
Quantite9=La quantité totale susceptible d'être présente dans l'installation étant :
Quantite10=Supérieure ou égale à 50 kg#A 3
Quantite11=Supérieure ou égale à 10 kg, mais inférieure à 50 kg#DC
Quantite12=Quantité seuil bas au sens de l'article R. 511-10 : 5 t. Quantité seuil haut au sens de l'article R. 511-10 : 20 t.
