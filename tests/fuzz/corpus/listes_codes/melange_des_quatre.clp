[1150]
Rubrique=Substances toxiques particulières#A 1
Quantite0=la quantité étant supérieure à 20 t#AS 3
[1151-1]
Rubrique=x#D
[12]
Rubrique=#
[01 01 01]
CED=déchets
[01]
CED=CHAPITRE
Design1=  
[0101]
Design1=a 5 % kg
Design2=b
Design4=d
[1]
TMP=plomb
