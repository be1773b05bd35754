[Etiquettes]
Répertoire étiquettes=/home/labo/Étiquettes/
[Disposition]
Taux d'agrandissement=0
Orientation=0
Taille=1
[Marges]
Marge0=10
Marge1=10
Marge2=12,5
Marge3=300
Marge4=5
Marge5=50
[Options]
Encadrement=0
Couleur=1
Nombre copies=0
