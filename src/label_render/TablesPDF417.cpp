// Cluster tables of PDF417, ISO/IEC 15438 (codeword bar-space patterns of the clusters 0, 3
// and 6). Entry n of a cluster is codeword n as three letters: the modules 2-6, 7-11 and 12-16
// of its 17-module pattern, each a 5-bit number, most significant bit first, 1 for a bar;
// "A" to "F" stand for 0 to 5 and "a" to "z" for 6 to 31. Module 1 is always a bar and
// module 17 always a space. Recipe: scripts/pdf417/grappes_pdf417.cpp (the patterns enumerated,
// their order read through zxing-cpp's codeword lookup); the tests check that order against
// symbols drawn by zint, an encoder written apart from zxing-cpp.

#include "label_render/TablesPDF417.h"

namespace {
// Cluster 0, 20 codewords a line.
constexpr char kGrappe0[] =
    "urAxfsypyunkxdwyozpDAulspBkeBApAseAkprAuvsxhypnkutwxgzfDApls"  // 0
    "fBkfrApvsuxyfnkptwuwzflspsyfvspxyftwpwzfxyyrxufkxFwymzonAuds"  // 20
    "xEyolkucwdBAoksucidAkokgdAcovkuhwxazdnAotsugydlkoswugjdksosi"  // 40
    "dvkoxwuizdtsowydswowjdxwoyzdwydwjofAuFsxCyodkuEwxCjclAocsuEi"  // 60
    "ckkocgckcckEcvAohsuayctkogwuajcssogicsgcsacxsoiycwwoijcwicyy"  // 80
    "oFkuCwxBjcdAoEsuCicckoEguCbcccoEaccEoEDchkoawuDjcgsoaicggoab"  // 100
    "cgacgDobjcibcFAoCsuBicEkoCguBbcEcoCacEEoCDcECcascagcaacCkuAr"  // 120
    "oBaoBDcCBtfkwpwyezmnAtdswoymlktcwwojFBAmksFAkmvkthwwqzFnAmts"  // 140
    "tgyFlkmswFksFkgFvkmxwtizFtsmwyFswFsiFxwmyzFwyFyzvfAxpsyuyvdk"  // 160
    "xowyujqlAvcsxoiqkkvcgxobqkcvcamfAtFswmyqvAmdktEwwmjqtkvgwxqj"  // 180
    "hlAEkkmcgtEbhkkqsghkcEvAmhstayhvAEtkmgwtajhtkqwwvijhssEsghsg"  // 200
    "ExsmiyhxsEwwmijhwwqyjhwiEyyhyyEyjhyjvFkxmwytjqdAvEsxmiqckvEg"  // 220
    "xmbqccvEaqcEqcCmFktCwwljqhkmEstCigtAEckvaitCbgskEccmEagscqga"  // 240
    "mEDEcCEhkmawtDjgxkEgsmaigwsqiimabgwgEgaEgDEiwmbjgywEiigyiEib"  // 260
    "gybgzjqFAvCsxliqEkvCgxlbqEcvCaqEEvCDqECqEBEFAmCstBighAEEkmCg"  // 280
    "tBbggkqagvDbggcEEEmCDggEqaDggCEasmDigisEagmDbgigqbbgiaEaDgiD"  // 300
    "gjigjbqCkvBgxkrqCcvBaqCEvBDqCCqCBECkmBgtArgakECcmBagacqDamBD"  // 320
    "gaEECCgaCECBEDggbggbagbDvAqvAnqBBmAqEBEgDEgDCgDBlfAspsweyldk"  // 340
    "sowClAlcssoiCkklcgCkcCkECvAlhssqyCtklgwsqjCsslgiCsgCsaCxsliy"  // 360
    "CwwlijCwiCyyCyjtpkwuwyhjndAtoswuincktogwubncctoancEtoDlFksmw"  // 380
    "wdjnhklEssmiatACcktqismbaskngglEaascCcEasEChklawsnjaxkCgstrj"  // 400
    "awsniilabawgCgaawaCiwlbjaywCiiayiCibCjjazjvpAxusyxivokxugyxb"  // 420
    "vocxuavoExuDvoCnFAtmswtirhAnEkxviwtbrgkvqgxvbrgcnEEtmDrgEvqD"  // 440
    "nEBCFAlCssliahACEklCgslbixAagknagtnbiwkrigvrblCDiwcagEnaDiwE"  // 460
    "CEBCaslDiaisCaglDbiysaignbbiygrjbCaDaiDCbiajiCbbiziajbvmkxtg"  // 480
    "ywrvmcxtavmExtDvmCvmBnCktlgwsrraknCcxtrracvnatlDraEnCCraCnCB"  // 500
    "raBCCklBgskraakCCclBaiikaacnDalBDiicrbaCCCiiEaaCCCBaaBCDglBr"  // 520
    "abgCDaijgabaCDDijaabDCDrijrvlcxsqvlExsnvlCvlBnBctkqrDcnBEtkn"  // 540
    "rDEvlnrDCnBBrDBCBclAqaDcCBElAnibcaDEnBnibErDnCBBibCaDBibBaDq"  // 560
    "ibqibnxsfvkltkfnAmnAlCAoaBoiDoCAlaBlkpkBdAkosBckkogsebBcckoa"  // 580
    "BcEkoDBhkkqwsfjBgskqiBggkqbBgaBgDBiwkrjBiiBibBjjlpAsuswhilok"  // 600
    "suglocsualoEsuDloCBFAkmssdiDhABEksvisdbDgklqgsvbDgcBEEkmDDgE"  // 620
    "lqDBEBBaskniDisBagknbDiglrbDiaBaDBbiDjiBbbDjbtukwxgyirtucwxa"  // 640
    "tuEwxDtuCtuBlmkstgnqklmcstanqctvastDnqElmCnqClmBnqBBCkklgDak"  // 660
    "BCcstrbikDaclnaklDbicnraBCCbiEDaCBCBDaBBDgklrDbgBDabjgDbaBDD"  // 680
    "bjaDbDBDrDbrbjrxxcyyqxxEyynxxCxxBttcwwqvvcxxqwwnvvExxnvvCttB"  // 700
    "vvBllcssqnncllEssnrrcnnEttnrrEvvnllBrrCnnBrrBBBckkqDDcBBEkkn"  // 720
    "bbcDDEllnjjcbbEnnnBBBjjErrnDDBjjCBBqDDqBBnbbqDDnjjqbbnjjnxwo"  // 740
    "yyfxwmxwltsowwfvtoxwvvtmtslvtllkossfnlolkmrnonlmlklrnmnllrnl"  // 760
    "BAokkfDBolkvbDoDBmBAljbobDmDBljbmbDljblDBvjbvxwdvsuvstnkurlu"  // 780
    "rltDAubBujDujDtApAAokkegAocAoEAoCAqsAqgAqaAqDAriArbkukkucsha"  // 800
    "kuEshDkuCkuBAmkkdgBqkkvgkdaBqckvaBqEkvDBqCAmBBqBAngkdrBrgkvr"  // 820
    "BraAnDBrDAnrBrrsxcsxEsxCsxBktclvcsxqsgnlvEsxnlvCktBlvBAlcBnc"  // 840
    "AlEkcnDrcBnEAlCDrEBnCAlBDrCBnBAlqBnqAlnDrqBnnDrnwyowymwylswo"  // 860
    "txowyvtxmswltxlksosgfltoswvnvoltmkslnvmltlnvlAkokcfBloksvDno"  // 880
    "BlmAklbroDnmBllbrmDnlAkvBlvDnvbrvyzeyzdwyexyuwydxytswetwuswd"  // 900
    "vxutwtvxtkselsuksdntulstrvu";  // 920

// Cluster 3, 20 codewords a line.
constexpr char kGrappe3[] =
    "ypkzewxdAyoszeixckyogzebxccyoaxcEyoDxcCxhkyqwzfjutAxgsyqiusk"  // 0
    "xggyqbuscxgausExgDusCuxkxiwyrjptAuwsxiipskuwgxibpscuwapsEuwD"  // 20
    "psCpxkuywxjjftApwsuyifskpwguybfscpwafsEpwDfxkpywuzjfwspyifwg"  // 40
    "pybfwafywpzjfyifybxFAymszdixEkymgzdbxEcymaxEEymDxECxEBuhAxas"  // 60
    "yniugkxagynbugcxaaugExaDugCugBoxAuisxbiowkuigxbbowcuiaowEuiD"  // 80
    "owCowBdxAoysujidwkoygujbdwcoyadwEoyDdwCdysozidygozbdyadyDdzi"  // 100
    "dzbxCkylgzcrxCcylaxCEylDxCCxCBuakxDgylruacxDauaExDDuaCuaBoik"  // 120
    "ubgxDroicubaoiEubDoiCoiBcykojgubrcycojacyEojDcyCcyBczgojrcza"  // 140
    "czDczrxBcykqxBEyknxBCxBBuDcxBquDExBnuDCuDBobcuDqobEuDnobCobB"  // 160
    "cjcobqcjEobncjCcjBcjqcjnxAoykfxAmxAluBoxAvuBmuBloDouBvoDmoDl"  // 180
    "cbooDvcbmcblxAexAduAuuAtoBuoBtwpAyeszFiwokyegzFbwocyeawoEyeD"  // 200
    "woCwoBthAwqsyfitgkwqgyfbtgcwqatgEwqDtgCtgBmxAtiswrimwktigwrb"  // 220
    "mwctiamwEtiDmwCmwBFxAmystjiFwkmygtjbFwcmyaFwEmyDFwCFysmziFyg"  // 240
    "mzbFyaFyDFziFzbyukzhghjsyuczhahbwyuEzhDhDyyuCyuBwmkydgzErxqk"  // 260
    "wmczhrxqcyvaydDxqEwmCxqCwmBxqBtakwngydrviktacwnavicxrawnDviE"  // 280
    "taCviCtaBviBmiktbgwnrqykmictbaqycvjatbDqyEmiCqyCmiBqyBEykmjg"  // 300
    "tbrhykEycmjahycqzamjDhyEEyChyCEyBEzgmjrhzgEzahzaEzDhzDEzrytc"  // 320
    "zgqgrwytEzgngnyytCglzytBwlcycqxncwlEycnxnEytnxnCwlBxnBtDcwlq"  // 340
    "vbctDEwlnvbExnnvbCtDBvbBmbctDqqjcmbEtDnqjEvbnqjCmbBqjBEjcmbq"  // 360
    "gzcEjEmbngzEqjngzCEjBgzBEjqgzqEjngznysozgfgfyysmgdzyslwkoycf"  // 380
    "xloysvxlmwklxlltBowkvvDotBmvDmtBlvDlmDotBvqbovDvqbmmDlqblEbo"  // 400
    "mDvgjoEbmgjmEblgjlEbvgjvysegFzysdwkexkuwkdxkttAuvButAtvBtmBu"  // 420
    "qDumBtqDtEDugbuEDtgbtysFwkFxkhtAhvAxmAxqBxwekyFgzCrwecyFaweE"  // 440
    "yFDweCweBsqkwfgyFrsqcwfasqEwfDsqCsqBliksrgwfrlicsraliEsrDliC"  // 460
    "liBCykljgsrrCycljaCyEljDCyCCyBCzgljrCzaCzDCzryhczaqarwyhEzan"  // 480
    "anyyhCalzyhBwdcyEqwvcwdEyEnwvEyhnwvCwdBwvBsncwdqtrcsnEwdntrE"  // 500
    "wvntrCsnBtrBlbcsnqnjclbEsnnnjEtrnnjClbBnjBCjclbqazcCjElbnazE"  // 520
    "njnazCCjBazBCjqazqCjnaznzioirsrfyziminwrdzzililyikzygozafafy"  // 540
    "yxozivivyadzyxmyglitzyxlwcoyEfwtowcmxvoyxvwclxvmwtlxvlslowcv"  // 560
    "tnoslmvrotnmsllvrmtnlvrllDoslvnbolDmrjonbmlDlrjmnblrjlCbolDv"  // 580
    "ajoCbmizoajmCblizmajlizlCbvajvzieifwrFzzididyiczygeaFzywuygd"  // 600
    "ihzywtwcewsuwcdxtuwstxttskutlusktvnutltvntlBunDulBtrbunDtrbt"  // 620
    "CDuabuCDtijuabtijtziFiFyiEzygFywhwcFwshxsxskhtkxvlxlAxnBxrDx"  // 640
    "CBxaDxibxiCzwFcyCqwFEyCnwFCwFBsfcwFqsfEwFnsfCsfBkrcsfqkrEsfn"  // 660
    "krCkrBBjckrqBjEkrnBjCBjBBjqBjnyaozDfDfyyamDdzyalwEoyCfwhowEm"  // 680
    "whmwElwhlsdowEvsvosdmsvmsdlsvlknosdvlroknmlrmknllrlBboknvDjo"  // 700
    "BbmDjmBblDjlBbvDjvzbebfwnpzzbdbdybczyaeDFzyiuyadbhzyitwEewgu"  // 720
    "wEdwxuwgtwxtscustuscttvustttvtklulnukltnrulntnrtBDuDbuBDtbju"  // 740
    "DbtbjtjfsrpyjdwrozjcyjcjzbFbFyzjhjhybEzjgzyaFyihyyxwEFwghwwx"  // 760
    "xxxschssxttxvvxkkxllxnnxrrxBBxDDxbbxjFwrmzjEyjEjbCzjazjCyjCj"  // 780
    "jBjwCowCmwClsFowCvsFmsFlkfosFvkfmkflArokfvArmArlArvyDeBpzyDd"  // 800
    "wCewauwCdwatsEushusEtshtkdukvukdtkvtAnuBruAntBrtzDpDpyDozyDF"  // 820
    "ybhwCFwahwixsEhsgxsxxkcxktxlvxAlxBnxDrxbpwnuzboybojDmzbqzjps"  // 840
    "ruyjowrujjoijobbmyjqybmjjqjjmwrtjjmijmbbljjnjjlijlbjkrsCusCt"  // 860
    "kFukFtAfuAftwDhsChsaxkExkhxAdxAvxBuzDuyDujbuwnxjbuibubDtjbvj"  // 880
    "jusrxijugrxbjuajuDbtijvibtbjvbjtgrwrjtajtDbsrjtrjsqjsnBxjDxi"  // 900
    "DxbbxgnyrbxabxDDwrbxrbwqbwn";  // 920

// Cluster 6, 20 codewords a line.
constexpr char kGrappe6[] =
    "pjkurwejApbsunyebkpDwulzeDspByeBwzfcfjkprwzfEfbspnyzfCfDwplz"  // 0
    "zfBfByyrczfqfrwyrEzfnfnyyrCflzyrBxjcyrqxjEyrnxjCxjBuzcxjquzE"  // 20
    "xjnuzCuzBpzcuzqpzEuznpzCdjAorsufydbkonwudzdDsolydBwokzdAyzdo"  // 40
    "drsovyzdmdnwotzzdldlydkzynozdvdvyynmdtzynlxboynvxbmxblujoxbv"  // 60
    "ujmujlozoujvozmozlcrkofwuFzcnsodyclwoczckyckjzcucvwohzzctcty"  // 80
    "cszylucxzyltxDuxDtubuubtojuojtcfsoFycdwoEzccyccjzchchycgzykx"  // 100
    "xBxuDxcFwoCzcEycEjcazcCycCjFjAmrstfyFbkmnwtdzFDsmlyFBwmkzFAy"  // 120
    "zFoFrsmvyzFmFnwmtzzFlFlyFkzyfozFvFvyyfmFtzyflwroyfvwrmwrltjo"  // 140
    "wrvtjmtjlmzotjvmzmmzlqrkvfwxpzhbAqnsvdyhDkqlwvczhBsqkyhAwqkj"  // 160
    "hAiErkmfwtFzhrkEnsmdyhnsqtymczhlwEkyhkyEkjhkjzEuEvwmhzzhuzEt"  // 180
    "hvwEtyzhthtyEszhszyduExzyvuydthxzyvtwnuxruwntxrttbuvjutbtvjt"  // 200
    "mjumjtgrAqfsvFygnkqdwvEzglsqcygkwqcjgkigkbEfsmFygvsEdwmEzgtw"  // 220
    "qgzgsyEcjgsjzEhEhyzgxgxyEgzgwzycxytxwlxxnxtDxvbxmbxgfkqFwvCz"  // 240
    "gdsqEygcwqEjgcigcbEFwmCzghwEEyggyEEjggjEazgizgFsqCygEwqCjgEi"  // 260
    "gEbECygayECjgajgCwqBjgCigCbEBjgDjgBigBbCrklfwspzCnsldyClwlcz"  // 280
    "CkyCkjzCuCvwlhzzCtCtyCszyFuCxzyFtwfuwftsrusrtljuljtarAnfstpy"  // 300
    "ankndwtozalsncyakwncjakiakbCfslFyavsCdwlEzatwngzasyCcjasjzCh"  // 320
    "ChyzaxaxyCgzawzyExyhxwdxwvxsnxtrxlbxrfkvpwxuzinArdsvoyilkrcw"  // 340
    "vojiksrciikgrcbikaafknFwtmzivkadsnEyitsrgynEjiswaciisiacbisb"  // 360
    "CFwlCzahwCEyixwagyCEjiwyagjiwjCazaiziyzifArFsvmyidkrEwvmjics"  // 380
    "rEiicgrEbicaicDaFsnCyihsaEwnCjigwrajigiaEbigbCCyaayCCjiiyaaj"  // 400
    "iijiFkrCwvljiEsrCiiEgrCbiEaiEDaCwnBjiawaCiiaiaCbiabCBjaDjibj"  // 420
    "iCsrBiiCgrBbiCaiCDaBiiDiaBbiDbiBgrAriBaiBDaAriBriAqiAnBfskpy"  // 440
    "BdwkozBcyBcjBhyBgzyCxwFxsfxkrxDfklpwsuzDdsloyDcwlojDciDcbBFw"  // 460
    "kmzDhwBEyDgyBEjDgjBazDizbfAnpstuybdknowtujbcsnoibcgnobbcabcD"  // 480
    "DFslmybhsDEwlmjbgwDEibgiDEbbgbBCyDayBCjbiyDajbijrpkvuwxxjjdA"  // 500
    "rosvuijckrogvubjccroajcEroDjcCbFknmwttjjhkbEsnmijgsrqinmbjgg"  // 520
    "bEajgabEDjgDDCwlljbawDCijiwbaiDCbjiibabjibBBjDDjbbjjjjjFArms"  // 540
    "vtijEkrmgvtbjEcrmajEErmDjECjEBbCsnlijasbCgnlbjagrnbjaabCDjaD"  // 560
    "DBibDiDBbjbibDbjbbjCkrlgvsrjCcrlajCErlDjCCjCBbBgnkrjDgbBajDa"  // 580
    "bBDjDDDArbBrjDrjBcrkqjBErknjBCjBBbAqjBqbAnjBnjAorkfjAmjAlbAf"  // 600
    "jAvApwkezAoyAojAqzBpskuyBowkujBoiBobAmyBqyAmjBqjDpkluwsxjDos"  // 620
    "luiDoglubDoaDoDBmwktjDqwBmiDqiBmbDqbAljBnjDrjbpAnustxiboknug"  // 640
    "txbbocnuaboEnuDboCboBDmsltibqsDmgltbbqgnvbbqaDmDbqDBliDniBlb"  // 660
    "briDnbbrbrukvxgxyrrucvxaruEvxDruCruBbmkntgtwrjqkbmcntajqcrva"  // 680
    "ntDjqEbmCjqCbmBjqBDlglsrbngDlajrgbnaDlDjrabnDjrDBkrDlrbnrjrr"  // 700
    "rtcvwqrtEvwnrtCrtBblcnsqjncblEnsnjnErtnjnCblBjnBDkqblqDknjnq"  // 720
    "blnjnnrsovwfrsmrslbkonsfjlobkmjlmbkljllDkfbkvjlvrsersdbkejku"  // 740
    "bkdjktAeyAejAuwkhjAuiAubAdjAvjBuskxiBugkxbBuaBuDAtiBviAtbBvb"  // 760
    "DuklxgsyrDuclxaDuElxDDuCDuBBtgkwrDvglxrDvaBtDDvDAsrBtrDvrnxc"  // 780
    "tyqnxEtynnxCnxBDtclwqbvcnxqlwnbvEDtCbvCDtBbvBBsqDtqBsnbvqDtn"  // 800
    "bvnvyoxzfvymvylnwotyfrxonwmrxmnwlrxlDsolwfbtoDsmjvobtmDsljvm"  // 820
    "btljvlBsfDsvbtvjvvvyevydnwerwunwdrwtDsebsuDsdjtubstjttvyFnwF"  // 840
    "rwhDsFbshjsxAhiAhbAxgkirAxaAxDAgrAxrBxckyqBxEkynBxCBxBAwqBxq"  // 860
    "AwnBxnlyoszflymlylBwokyfDxolyvDxmBwlDxlAwfBwvDxvtzetzdlyenyu"  // 880
    "lydnytBweDwuBwdbxuDwtbxttzFlyFnyhBwFDwhbwxAiqAinAyokjfAymAyl"  // 900
    "AifAyvkzekzdAyeByuAydBytszp";  // 920

// Each cluster must hold codewords 0 to 928 at three letters each, plus the literal's closing
// null: 929 * 3 + 1 = 2788 bytes. In rows that is 46 full ones of 60 letters and a last one of 27.
// A letter lost or typed twice would shift every codeword after it, so the build stops instead.
// Only the length is counted here, not which letters stand where. The tables have to stay arrays,
// since sizeof on a pointer would give the pointer's size.
static_assert(sizeof(kGrappe0) == 929 * 3 + 1 && sizeof(kGrappe3) == 929 * 3 + 1 && sizeof(kGrappe6) == 929 * 3 + 1);
}  // namespace

// Finds a codeword's pattern by position alone: three letters per codeword, so codeword 20 starts
// at offset 60, the first letter of the second row. The result points into the constant table
// itself, so it stays valid for the whole run and is not to be freed. No null follows the three
// letters; the next codeword does, so a caller reads exactly three and must not treat the result
// as a string. Capitals and small letters stand for different values, so their case must be kept.
const char* LettresMotPDF417(int grappe, int mot)
{
    // Both bounds are inclusive, and the test comes before any pointer is formed, so it covers the
    // three tables at once. Codeword 928 starts at 3 * 928 = 2784 and uses letters 2784 to 2786.
    // Codeword 929 would start at 2787, on the closing null, and its other two letters would lie
    // past the array; a negative one would point before it. The bound also keeps 3 * mot far from
    // int overflow.
    if (mot < 0 || mot > 928)
        return nullptr;
    // The cases are the cluster numbers themselves, not an index from 0 to 2. In PDF417 the rows
    // of a symbol take the clusters in turn, 3 * (row mod 3): rows 0, 1, 2 and 3 use 0, 3, 6 and 0
    // again. A caller that passed row mod 3 unmultiplied would get the right table for the first
    // row and null for the next two.
    switch (grappe) {
    // The same codeword has a different pattern in each cluster, which is how a reader tells one
    // row from its neighbours. A table can therefore not stand in for another, even though all
    // three are indexed alike. Codeword 0 is at the very start of the literal and codeword 1 at
    // offset 3.
    case 0: return kGrappe0 + 3 * mot;
    // The factor 3 is the number of letters per codeword and has nothing to do with the cluster's
    // number, although both are 3 here. Codeword 5 starts at offset 15 in this table, and at 15
    // again in the table of cluster 6, not at 30.
    case 3: return kGrappe3 + 3 * mot;
    // To find an entry by hand, divide the codeword by 20: the quotient gives the row, whose end
    // mark is its first codeword, and the remainder times 3 gives the place in that row. Codeword
    // 905 gives 45 remainder 5, so it is in the row marked 900, at letters 15 to 17 counted from
    // 0, which is offset 2700 + 15 = 2715.
    case 6: return kGrappe6 + 3 * mot;
    // Any other cluster number gives null, the same answer as a codeword out of range, so the
    // caller cannot tell the two apart from the result. It has to test for null before reading a
    // letter. Falling back to one of the tables would be worse than null: the bars would look
    // regular but belong to another row's cluster, and the symbol would not read correctly.
    default: return nullptr;
    }
}
