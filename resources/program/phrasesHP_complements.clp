[Specifique4-75]
Code=P308+P311
FR=EN CAS d’exposition prouvée ou suspectée: Appeler un CENTRE ANTIPOISON/un médecin/…
ES=EN CASO DE exposición manifiesta o presunta: Llamar a un CENTRO DE TOXICOLOGÍA/médico/…
DE=BEI Exposition oder falls betroffen: GIFTINFORMATIONSZENTRUM/Arzt/…/anrufen.
EN=IF exposed or concerned: Call a POISON CENTER/doctor/…
IT=In caso di esposizione o di possibile esposizione: contattare un CENTRO ANTIVELENI/un medico/…
NL=NA (mogelijke) blootstelling: Een ANTIGIFCENTRUM/arts/… raadplegen.
PT=EM CASO DE exposição ou suspeita de exposição: contacte um CENTRO DE INFORMAÇÃO ANTIVENENOS/médico/…

[Specifique4-76]
Code=P370+P372+P380+P373
FR=En cas d'incendie: Risque d'explosion. Évacuer la zone. NE PAS combattre l'incendie lorsque le feu atteint les explosifs.
ES=En caso de incendio: Riesgo de explosión. Evacuar la zona. NO combatir el incendio cuando este afecte a la carga.
DE=Bei Brand: Explosionsgefahr. Umgebung räumen. KEINE Brandbekämpfung, wenn das Feuer explosive Stoffe/Gemische/Erzeugnisse erreicht.
EN=In case of fire: Explosion risk. Evacuate area. DO NOT fight fire when fire reaches explosives.
IT=Rischio di esplosione in caso di incendio. Evacuare la zona. NON utilizzare mezzi estinguenti se l'incendio raggiunge materiali esplosivi.
NL=In geval van brand: ontploffingsgevaar. Evacueren. NIET blussen wanneer het vuur de ontplofbare stoffen bereikt.
PT=Em caso de incêndio: Risco de explosão. Evacuar a zona. Se o fogo atingir os explosivos, NÃO tentar combatê-lo.

[Specifique4-77]
Code=P302+P335+P334
FR=EN CAS DE CONTACT AVEC LA PEAU: Enlever avec précaution les particules déposées sur la peau. Rincer à l'eau fraîche [ou poser une compresse humide].
ES=EN CASO DE CONTACTO CON LA PIEL: Cepillar las partículas sueltas depositadas en la piel; sumergir en agua fría [o envolver en vendas húmedas].
DE=BEI BERÜHRUNG MIT DER HAUT: Lose Partikel von der Haut abbürsten. In kaltes Wasser tauchen [oder nassen Verband anlegen].
EN=IF ON SKIN: Brush off loose particles from skin. Immerse in cool water [or wrap in wet bandages].
IT=IN CASO DI CONTATTO CON LA PELLE: rimuovere le particelle depositate sulla pelle. Immergere in acqua fredda [o avvolgere con un bendaggio umido].
NL=BIJ CONTACT MET DE HUID: losse deeltjes van de huid afvegen. In koud water onderdompelen [of nat verband aanbrengen].
PT=SE ENTRAR EM CONTACTO COM A PELE: Sacudir da pele as partículas soltas. Mergulhar em água fria [ou aplicar compressas húmidas].
