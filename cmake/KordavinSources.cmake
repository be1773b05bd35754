# Source files of pure logic: compiled into the object library kordavin_logic, which links
# Qt Core and Gui only, so that these modules are tested without any window.
# Add a file here when it holds rules, encoders, parsers or maths and no widget.
set(KORDAVIN_LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/cp1252.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/ReserveTextes.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/ini.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/RuntimeVB.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/images.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/ErreurVB.cpp
  ${CMAKE_SOURCE_DIR}/src/document/Outils_Texte.cpp
  ${CMAKE_SOURCE_DIR}/src/document/Nom_Fichier_Sur.cpp
  ${CMAKE_SOURCE_DIR}/src/document/DocumentEtiquette.cpp
  ${CMAKE_SOURCE_DIR}/src/document/Migration_Etiquette.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Donnees_Atomes.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Donnees_Atomes_table.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Donnees_Atomes_physique.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Liste_CAS_EINECS_cles.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/FinFiche.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/TableSubstances.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Recherche_Table.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Regles_Transfert.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Tables_Transfert.cpp
  ${CMAKE_SOURCE_DIR}/src/transport/TableTransport.cpp
  ${CMAKE_SOURCE_DIR}/src/substances/Importer_XLS_table.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/BarresCodes.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/Code_Barre.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/TablesPDF417.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/SurfaceMm.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/Etiquettes_chimie.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/Formules.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/Composer_Phrases.cpp
  ${CMAKE_SOURCE_DIR}/src/label_render/DessinEtiquette.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/TableClasses.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Classes_Listes_Dangers.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/TreeView_Classes.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Conseils_Prudence.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Phrases_Multilingues.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Variantes_H350.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/SGH_Interface.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Priorite_Pictogrammes.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Symbole_Phrase_R.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Conversion_Annexe_VII.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Classes_SGH.cpp
  ${CMAKE_SOURCE_DIR}/src/hazard_rules/Pictogrammes_Substance.cpp
  ${CMAKE_SOURCE_DIR}/src/shell_services/Test_Picto.cpp
  ${CMAKE_SOURCE_DIR}/src/printing/Marges_Planche.cpp
  ${CMAKE_SOURCE_DIR}/src/printing/Planches_Calcul.cpp
  ${CMAKE_SOURCE_DIR}/src/shell_services/Legendes_Menu.cpp
  ${CMAKE_SOURCE_DIR}/src/shell_services/Rubriques_Aide.cpp
  ${CMAKE_SOURCE_DIR}/src/sds_editor/DonneesFDS.cpp
  ${CMAKE_SOURCE_DIR}/src/sds_editor/Titres_FDS.cpp
  ${CMAKE_SOURCE_DIR}/src/sds_editor/stock_phrases/PhrasesFDS.cpp
  ${CMAKE_SOURCE_DIR}/src/sds_document/ControlesFDS.cpp
  ${CMAKE_SOURCE_DIR}/src/sds_document/Picto_TMD.cpp
)
file(GLOB KORDAVIN_PDF_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/pdf/*.cpp)
list(APPEND KORDAVIN_LOGIC_SOURCES ${KORDAVIN_PDF_SOURCES})
