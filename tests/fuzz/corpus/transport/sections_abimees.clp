Col1=avant
[1090-II-]
col1=premier
COL1=second
[ 1090 -  -x]
ColB=air
Description=mer
[-]
[1230-II-[ab]]
Col5=3 6.1
