/*
 * Lists the client datasets of four data modules, with the table, command text, provider and
 * connection of each, and opens the live ones by name. Constant rows are expanded once, on the
 * first call to Catalogue, into modules and entries, and the lookups hand out pointers into those
 * two vectors. The catalogue only describes: OpenCatalogueDataset checks the names against it and
 * then opens the dataset object held by the running module. Names are matched through SameName, so
 * case and outer blanks do not matter.
 */
#include "frame/datamodules/DatasetCatalogue.h"

#include <span>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDataModule.h"
#include "platform/vekcontrols/TClientDataSet.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// How every dataset of the modules is stored; the register modules and the company consult
// module set their own value when they are created.
constexpr int kStoredPacketRecords = 50;

// One dataset as written in the lists below; MakeEntry derives what is left out. Name and table
// are enough for an ordinary dataset, and a row with a name alone yields an entry without command
// text. The views point at literals in the constant rows but at a short-lived string for the
// common tables, so a row must not outlive the text it was made from.
struct TDatasetRow {
    std::string_view name;
    std::string_view table = {};     // read by "select first 0 * from" it; empty: no template
    std::string_view command = {};   // a template of another form
    std::string_view provider = {};  // when not "dsp" and the name after "tb"
    bool connected = true;           // false: no provider connection
};

// For the first row MakeEntry gives the command "select first 0 * from KPXF_TABELAS_TCONTRSIND",
// the provider dspContrSind and the server dmProviders.dsRHFolha. tbPis has no table, so its
// command text stays empty while its provider is still dspPis. tbEscRev gets a provider name as
// well, but no remote server.
constexpr TDatasetRow kFolhaCadastro[] = {
    {"tbContrSind", "KPXF_TABELAS_TCONTRSIND"},
    {"tbContrSindFaixas", "KPXF_TABELAS_TCONTRSINDFAIX"},
    {"tbInssFaixas", "KPXF_TABELAS_TINSSFAIXAS"},
    {"tbIrFaixas", "KPXF_TABELAS_TIRFAIXAS"},
    {"tbSalFam", "KPXF_TABELAS_TSALFAM"},
    {"tbSalMin", "KPXF_TABELAS_TSALMIN"},
    {"tbSalFamFaixas", "KPXF_TABELAS_TSALFAMFAIXAS"},
    {"tbInssDados", "KPXF_TABELAS_TINSSDADOS"},
    {"tbIrDados", "KPXF_TABELAS_TIRDADOS"},
    {"tbTVNSind", "KPXF_BASE_TVNSIND"},
    {"tbTVSSind", "KPXF_BASE_TVSSIND"},
    {"tbTVNFuc", "KPXF_FUNCOES_TVNFUC"},
    {"tbTVSFuc", "KPXF_FUNCOES_TVSFUC"},
    {"tbTVNEmp", "KPXF_EMP_TVNEMP"},
    {"tbTVSEmp", "KPXF_EMP_TVSEMP"},
    {"tbTVNPRes", "KPXF_BASE_TVNPRES"},
    {"tbTVSPRes", "KPXF_BASE_TVSPRES"},
    {"tbTVNCusto", "KPXF_CUSTOS_TVNCUSTO"},
    {"tbTVSCusto", "KPXF_CUSTOS_TVSCUSTO"},
    {"tbTVSSind_Esp", "KPXF_BASE_TVSSIND_ESP"},
    {"tbTVSFuc_Esp", "KPXF_FUNCOES_TVSFUC_ESP"},
    {"tbTVSEmp_Esp", "KPXF_EMP_TVSEMP_ESP"},
    {"tbTVSPRes_Esp", "KPXF_BASE_TVSPRES_ESP"},
    {"tbTVSCusto_Esp", "KPXF_CUSTOS_TVSCUSTO_ESP"},
    {"tbConfigRescisaoMTE", "KPX_BASE_MTE_TCONFRESC"},
    {"tbConfigVerbasMTE", "KPX_BASE_MTE_TVERBASCONF"},
    {"tbKPXF_BASE_TCONF_IMPCP", "KPXF_BASE_TCONF_IMPCP"},
    {"tbKPXF_BASE_TPERIODORRA", "KPXF_BASE_TPERIODORRA"},
    {"tbKPXF_BASE_TPERIODORRA_ADV", "KPXF_BASE_TPERIODORRA_ADV"},
    {"tbKPXF_BASE_DIR_REL", "KPXF_BASE_DIR_REL"},
    {"tbKPXF_TABELAS_TIRREDFAIXAS", "KPXF_TABELAS_TIRREDFAIXAS"},
    {"tbKPXF_TABELAS_TIRREDITENS", "KPXF_TABELAS_TIRREDITENS"},
    {"tbPis"},
    {.name = "tbEscRev", .connected = false},
    {"tbTVSPSit"},
    {"tbTVNPSit"},
    {"tbKPXF_TABELAS_TIRREDUCAO"},
};

// Kept apart from kFolhaCadastro because one name can be stored differently in the two modules:
// tbConfigRescisaoMTE has a table there and none here. The FUC rows state their provider because
// the derived name would differ in case: tbTVNFUC would give dspTVNFUC, not dspTVNFuc.
constexpr TDatasetRow kFolhaConsulta[] = {
    {"tbContrSind", "KPXF_TABELAS_TCONTRSIND"},
    {"tbContrSindFaixas", "KPXF_TABELAS_TCONTRSINDFAIX"},
    {"tbIrFaixas", "KPXF_TABELAS_TIRFAIXAS"},
    {"tbSalFam", "KPXF_TABELAS_TSALFAM"},
    {"tbSalMin", "KPXF_TABELAS_TSALMIN"},
    {"tbSalFamFaixas", "KPXF_TABELAS_TSALFAMFAIXAS"},
    {"tbInssDados", "KPXF_TABELAS_TINSSDADOS"},
    {"tbIrDados", "KPXF_TABELAS_TIRDADOS"},
    {"tbTVNSind", "KPXF_BASE_TVNSIND"},
    {"tbTVSSind", "KPXF_BASE_TVSSIND"},
    {.name = "tbTVNFUC", .table = "KPXF_FUNCOES_TVNFUC", .provider = "dspTVNFuc"},
    {.name = "tbTVSFUC", .table = "KPXF_FUNCOES_TVSFUC", .provider = "dspTVSFuc"},
    {"tbTVNEmp", "KPXF_EMP_TVNEMP"},
    {"tbTVSEmp", "KPXF_EMP_TVSEMP"},
    {"tbTVNPRes", "KPXF_BASE_TVNPRES"},
    {"tbTVSPRes", "KPXF_BASE_TVSPRES"},
    {"tbTVNCusto", "KPXF_CUSTOS_TVNCUSTO"},
    {"tbTVSCusto", "KPXF_CUSTOS_TVSCUSTO"},
    {.name = "tbTVSFUC_Esp", .table = "KPXF_FUNCOES_TVSFUC_ESP", .provider = "dspTVSFuc_Esp"},
    {"tbTVSEmp_Esp", "KPXF_EMP_TVSEMP_ESP"},
    {"tbTVSPRes_Esp", "KPXF_BASE_TVSPRES_ESP"},
    {"tbTVSCusto_Esp", "KPXF_CUSTOS_TVSCUSTO_ESP"},
    {"tbInssFaixas", "KPXF_TABELAS_TINSSFAIXAS"},
    {"tbKPXF_BASE_TCONF_IMPCP", "KPXF_BASE_TCONF_IMPCP"},
    {"tbKPXF_BASE_TPERIODORRA", "KPXF_BASE_TPERIODORRA"},
    {"tbKPXF_BASE_TPERIODORRA_ADV", "KPXF_BASE_TPERIODORRA_ADV"},
    {"tbKPXF_BASE_DIR_REL", "KPXF_BASE_DIR_REL"},
    {"tbKPXF_TABELAS_TIRREDFAIXAS", "KPXF_TABELAS_TIRREDFAIXAS"},
    {"tbKPXF_TABELAS_TIRREDITENS", "KPXF_TABELAS_TIRREDITENS"},
    {"tbPis"},
    {.name = "tbEscRev", .connected = false},
    {"tbKPXF_EmpRaisAno"},
    {"tbTVSSind_Esp"},
    {"tbConfigRescisaoMTE"},
    {"tbConfigVerbasMTE"},
    {"tbTVSPSit"},
    {"tbTVNPSit"},
    {"tbKPXF_TABELAS_TIRREDUCAO"},
};

// Several datasets may stand on one table: tbVerbaFN and tbVerbaFN_Prev_Resc both read
// KPXF_EMP_TVERBAFN, through dspVerbaFN and dspVerbaFN_Prev_Resc. The key is therefore the dataset
// name within the module, not the table. TCatalogue adds the kEmpresaComum tables after these
// rows, so they need no row here.
constexpr TDatasetRow kFolhaEmpresaCadastro[] = {
    {"tbFichaHE", "KPXF_EMP_TFICHAHE"},
    {"tbFichaRV", "KPXF_EMP_TFICHARV"},
    {"tbFolhaNormal", "KPXF_EMP_TFOLHANORMAL"},
    {"tbVerbaFN", "KPXF_EMP_TVERBAFN"},
    {"tbA13Sal", "KPXF_EMP_TA13SAL"},
    {"tbVerbaA13", "KPXF_EMP_TVERBAA13"},
    {"tb13Sal", "KPXF_EMP_T13SAL"},
    {"tbVerba13Sal", "KPXF_EMP_TVERBA13"},
    {"tbC13Sal", "KPXF_EMP_TC13SAL"},
    {"tbVerbaC13", "KPXF_EMP_TVERBAC13"},
    {"tbVerbaAd", "KPXF_EMP_TVERBAAD"},
    {"tbFolhaComp", "KPXF_EMP_TFOLHACOMP"},
    {"tbVerbaFC", "KPXF_EMP_TVERBAFC"},
    {"tbFichaFGTS", "KPXF_EMP_TFICHAFGTS"},
    {"tbFichaINSS", "KPXF_EMP_TFICHAINSS"},
    {"tbFichaRAIS", "KPXF_EMP_TFICHARAIS"},
    {"tbFichaIR", "KPXF_EMP_TFICHAIR"},
    {"tbNFCoop", "KPXF_EMP_TNFCOOP"},
    {"tbNFProdRural", "KPXF_EMP_TNFPRODRURAL"},
    {"tbHistFolhaComp", "KPXF_EMP_THIST_FOLHACOMP"},
    {"tbVerbaFe", "KPXF_EMP_TVERBAFE"},
    {"tbVerbaRFe", "KPXF_EMP_TVERBARFE"},
    {"tbFichaHN", "KPXF_EMP_TFICHAHN"},
    {"tbVerbaPrepFN", "KPXF_EMP_TVERBAPREPFN"},
    {"tbFolhaTomador", "KPXF_EMP_TFOLHATOMADOR"},
    {"tbVerbasFT", "KPXF_EMP_TVERBATOMADOR"},
    {"tbVerbaFN_Prev_Resc", "KPXF_EMP_TVERBAFN"},
    {"tbFolhaNormal_Prev_Resc", "KPXF_EMP_TFOLHANORMAL_Prev_Resc"},
    {"tbFolhaTomadorInd", "KPXF_EMP_TFOLHATOMADOR"},
    {"tbProvisao13", "KPXF_EMP_TPROVISAO13"},
    {"tbProvisaoFerias", "KPX_EMP_TCOLCON"},
    {"tbCompGPS", "KPXF_EMP_TCOMPGPS"},
    {"tbVerbaFNDetalhe", "KPXF_EMP_TVERBAFN_DET"},
    {"tbHistFN", "KPXF_EMP_THIST_FN"},
    {"tbFolhaCompTom", "KPXF_EMP_TFOLTOMCOMP"},
    {"tbFolhaCompGravacaoTom", "KPXF_EMP_TFOLTOMCOMP"},
    {"tbVerbaFCTOM", "KPXF_EMP_TVERBAFCTOMADOR"},
    {"tbADSal", "KPXF_EMP_TADSAL"},
    {"tbConsFichaHE", "KPXF_EMP_TFICHAHE"},
    {"tbConsFichaRV", "KPXF_EMP_TFICHARV"},
    {"tbConsFichaHN", "KPXF_EMP_TFICHAHN"},
    {"tbRateioVerbas", "KPXF_EMP_TRATEIO_VERBAS"},
    {"tbFolhaFT_PR", "KPXF_EMP_TFOLTOM_PREV_RESC"},
    {"tbVerbaFT_PR", "KPXF_EMP_TVERBAFT_PREV_RESC"},
    {"tbFichaIRRF", "KPXF_EMP_TFICHAIRRF"},
    {"tbFNPensaoDep", "KPXF_EMP_TFNPENSAO_DEP"},
    {"tbFTPensaoDep", "KPXF_EMP_TFTPENSAO_DEP"},
    {"tbA13PensaoDep", "KPXF_EMP_TA13PENSAO_DEP"},
    {"tb13PensaoDep", "KPXF_EMP_T13PENSAO_DEP"},
    {"tbApValTrans", "KPXF_EMP_TAPVALTRANS"},
    {"tbApValRef", "KPXF_EMP_TAPVALREF"},
    {"tbFichaOT", "KPXF_EMP_TFICHAOUTRAS"},
    {"tbFNPer"},
    {"tbVerbaFNP"},
    {"tbVerbaFTDetalhe"},
};

// tbSPAdiantaSalario selects from a stored procedure, so its row gives a whole command and its
// entry has an empty table. tbFolhaCompGravacao names dspFolhaNormalGravacao, the provider that
// tbFolhaNormalGravacao gets by derivation, so the two entries share it. tbAdSal is written
// tbADSal in kFolhaEmpresaCadastro; lookups ignore the difference, but the derived providers are
// dspAdSal and dspADSal.
constexpr TDatasetRow kFolhaEmpresaConsulta[] = {
    {"tbFichaHE", "KPXF_EMP_TFICHAHE"},
    {"tbFichaRV", "KPXF_EMP_TFICHARV"},
    {"tbFolhaNormal", "KPXF_EMP_TFOLHANORMAL"},
    {"tbVerbaFN", "KPXF_EMP_TVERBAFN"},
    {"tbA13Sal", "KPXF_EMP_TA13SAL"},
    {"tbVerbaA13", "KPXF_EMP_TVERBAA13"},
    {"tb13Sal", "KPXF_EMP_T13SAL"},
    {"tbVerba13Sal", "KPXF_EMP_TVERBA13"},
    {"tbC13Sal", "KPXF_EMP_TC13SAL"},
    {"tbVerbaC13", "KPXF_EMP_TVERBAC13"},
    {.name = "tbSPAdiantaSalario", .command = "select * from KPXF_SP_CONS_ADIANTA_SAL('BDCODEMP is null', null, 150004)"},
    {"tbFolhaNormalGravacao", "KPXF_EMP_TFOLHANORMAL"},
    {"tbSPVerbas_FN_FC", "KPXF_EMP_TFOLHANORMAL"},
    {"tbAdSal", "KPXF_EMP_TADSAL"},
    {"tbVerbaAd", "KPXF_EMP_TVERBAAD"},
    {"tbFolhaComp", "KPXF_EMP_TFOLHACOMP"},
    {"tbVerbaFC", "KPXF_EMP_TVERBAFC"},
    {.name = "tbFolhaCompGravacao", .table = "KPXF_EMP_TFOLHANORMAL", .provider = "dspFolhaNormalGravacao"},
    {"tbFichaFGTS", "KPXF_EMP_TFICHAFGTS"},
    {"tbFichaINSS", "KPXF_EMP_TFICHAINSS"},
    {"tbFichaRAIS", "KPXF_EMP_TFICHARAIS"},
    {"tbFichaIR", "KPXF_EMP_TFICHAIR"},
    {"tbNFCoop", "KPXF_EMP_TNFCOOP"},
    {"tbNFProdRural", "KPXF_EMP_TNFPRODRURAL"},
    {"tbHistFolhaComp", "KPXF_EMP_THIST_FOLHACOMP"},
    {"tbVerbaFe", "KPXF_EMP_TVERBAFE"},
    {"tbFeriasGravacao", "KPX_EMP_TFERIAS"},
    {"tbVerbaRFe", "KPXF_EMP_TVERBARFE"},
    {"tbHistFolhaDetalhe", "KPXF_EMP_TVERBAFE"},
    {"tbArredondamento", "KPXF_EMP_TFOLHANORMAL"},
    {"tbEstouro", "KPXF_EMP_TFOLHANORMAL"},
    {"tbFichaHN", "KPXF_EMP_TFICHAHN"},
    {"tbVerbaPrepFN", "KPXF_EMP_TVERBAPREPFN"},
    {"tbPlanLancMedias", "KPXF_EMP_TPLANLANC"},
    {"tbFolhaTomador", "KPXF_EMP_TFOLHATOMADOR"},
    {"tbVerbasFT", "KPXF_EMP_TVERBATOMADOR"},
    {"tbRelLiqFol", "KPXF_EMP_TFOLHANORMAL"},
    {"tbFolhaNormal_Prev_Resc", "KPXF_EMP_TFOLHANORMAL_Prev_Resc"},
    {"tbVerbaFN_Prev_Resc", "KPXF_EMP_TVERBAFN"},
    {"tbFolhaNormalGravacao_Prev_Resc", "KPXF_EMP_TFOLHANORMAL_Prev_Resc"},
    {"tbIndividualizaFGTS", "VW_KPXF_FGTS_INDIVIDUALIZACAO"},
    {"tbFolhaTomadorInd", "KPXF_EMP_TFOLHATOMADOR"},
    {"tbProvisao13", "KPXF_EMP_TPROVISAO13"},
    {"tbProvisaoFerias", "KPX_EMP_TCOLCON"},
    {"tbCompGPS", "KPXF_EMP_TCOMPGPS"},
    {"tbProvisao13Soma", "KPXF_EMP_TPROVISAO13"},
    {"tbProvisaoFeriasSoma", "kpxf_emp_tprovisaoferias"},
    {"tb13SalGravacao", "KPXF_EMP_T13SAL"},
    {"tbC13SalGravacao", "KPXF_EMP_TC13SAL"},
    {"tbA13SalGravacao", "KPXF_EMP_TA13SAL"},
    {"tbVerbaRFe_Provisao", "KPXF_EMP_TVERBARFE"},
    {"tbVerbaFNDetalhe", "KPXF_EMP_TVERBAFN_DET"},
    {"tbHistFN", "KPXF_EMP_THIST_FN"},
    {"tbHistFN_Gravacao", "KPXF_EMP_THIST_FN"},
    {"tbHistFT", "KPXF_EMP_THIST_FT"},
    {"tbHistFT_Gravacao", "KPXF_EMP_THIST_FT"},
    {"tbFolhaCompTom", "KPXF_EMP_TFOLTOMCOMP"},
    {"tbFolhaCompGravacaoTom", "KPXF_EMP_TFOLTOMCOMP"},
    {"tbVerbaFCTOM", "KPXF_EMP_TVERBAFCTOMADOR"},
    {"tbConsFichaHE", "KPXF_EMP_TFICHAHE"},
    {"tbConsFichaRV", "KPXF_EMP_TFICHARV"},
    {"tbConsFichaHN", "KPXF_EMP_TFICHAHN"},
    {"tbRateioVerbas", "KPXF_EMP_TRATEIO_VERBAS"},
    {"tbFolhaFT_PR", "KPXF_EMP_TFOLTOM_PREV_RESC"},
    {"tbFolhaFT_PR_Gravacao", "KPXF_EMP_TFOLTOM_PREV_RESC"},
    {"tbVerbaFT_PR", "KPXF_EMP_TVERBAFT_PREV_RESC"},
    {"tbFichaIRRF", "KPXF_EMP_TFICHAIRRF"},
    {"tbFNPensaoDep", "KPXF_EMP_TFNPENSAO_DEP"},
    {"tbFTPensaoDep", "KPXF_EMP_TFTPENSAO_DEP"},
    {"tbA13PensaoDep", "KPXF_EMP_TA13PENSAO_DEP"},
    {"tb13PensaoDep", "KPXF_EMP_T13PENSAO_DEP"},
    {"tbApValTrans", "KPXF_EMP_TAPVALTRANS"},
    {"tbVerbasMesAnt", "KPXF_EMP_TVERBAFN"},
    {"tbApValRef", "KPXF_EMP_TAPVALREF"},
    {"tb13SalMedias", "KPXF_EMP_T13SAL"},
    {"tbA13SalRelMedias", "KPXF_EMP_TA13SAL"},
    {"tbFichaOT", "KPXF_EMP_TFICHAOUTRAS"},
    {"tbVerbaFTDetalhe"},
};

// Read by both company modules under "tb" and the table's name.
constexpr std::string_view kEmpresaComum[] = {
    "KPXF_EMP_TVERBAFT_DET",
    "KPXF_EMP_TPLANLANC_FA",
    "KPXF_EMP_TFOLHAAVULSA",
    "KPXF_EMP_TVERBAFA",
    "KPXF_EMP_TMEDIASPAGAS",
    "KPXF_EMP_THOMOLOGNET",
    "KPXF_EMP_TPLANLANC_ADSAL",
    "KPXF_EMP_TFIPENSAO_DEP",
    "KPXF_EMP_TFCPENSAO_DEP",
    "KPXF_EMP_TFCTPENSAO_DEP",
    "KPXF_EMP_TC13PENSAO_DEP",
    "KPXF_EMP_TFEPENSAO_DEP",
    "KPXF_EMP_TFICHAIRRF_TERC",
    "KPXF_EMP_TADSAL_FIXO",
    "KPXF_EMP_TPROVISAOFERIAS_DET",
    "KPXF_EMP_TPROVISAO13_DET",
    "KPXF_EMP_TLANBANCOHORAS",
    "KPXF_EMP_NORDA_PERIODO_FERIAS",
    "KPXF_EMP_NORDA_AUMENTO_SALARIAL",
    "KPXF_EMP_NORDA_13SALARIO",
    "KPXF_EMP_NORDA_ALTERACAO_FUNCAO",
    "KPXF_EMP_NORDA_ALTERACAO_QH",
    "KPXF_EMP_TFAPENSAO_DEP",
    "KPXF_EMP_TVERBAFC_DET",
    "KPXF_EMP_TVERBAFCT_DET",
    "KPXF_EMP_TFOLHAINT",
    "KPXF_EMP_TVERBAINT",
    "KPXF_EMP_TINTPENSAO_DEP",
    "KPXF_EMP_TVERBAINT_DET",
    "KPXF_EMP_TFOLHATOMINT",
    "KPXF_EMP_TVERBATOMINT",
    "KPXF_EMP_TTOMINTPENSAO_DEP",
    "KPXF_EMP_TVERBATOMINT_DET",
    "KPXF_EMP_TADSALPENSAO_DEP",
    "KPXF_EMP_TFOLHACOMPINT",
    "KPXF_EMP_TFCINTPENSAO_DEP",
    "KPXF_EMP_TVERBAFCINT",
    "KPXF_EMP_TVERBAFCINT_DET",
    "KPXF_EMP_TFOLTOMCOMPINT",
    "KPXF_EMP_TVERBAFCTOMINT",
    "KPXF_EMP_TFCTINTPENSAO_DEP",
    "KPXF_EMP_TVERBAFCTINT_DET",
    "KPXF_EMP_TCOLCON_INTEGRACOES",
    "KPXF_EMP_FGTSDIG_TRAB",
    "KPXF_EMP_TFOLTOMCOMP_PARC",
    "KPXF_EMP_TVERBAFCTOMADOR_PARC",
    "KPXF_EMP_TFCTPENSAO_DEP_PARC",
    "KPXF_EMP_TVERBAFC_PARC",
    "KPXF_EMP_TFOLHACOMP_PARC",
    "KPXF_EMP_MV_AUT_CALC",
    "KPXF_EMP_TCONFVERBAS_REEMBOLSO",
    "KPXF_EMP_TPARCDETCALC",
    "KPXF_EMP_TVERBA13_DET",
    "KPXF_EMP_T13SAL_RAT",
    "KPXF_EMP_TVERBA_13_RAT",
};

// Ties a module to its own rows and says whether the kEmpresaComum tables are added to them. An
// empty notCommon leaves nothing out, because no table in that list has an empty name. The span
// does not own the rows, so the list behind it must last until TCatalogue is built.
struct TModuleRows {
    TCatalogueModule module;
    std::span<const TDatasetRow> rows;
    bool withCommon;
    std::string_view notCommon;  // a dataset of the common list this module does not hold
};

// Keeps the address of module in the entry, so the argument must be an element of
// TCatalogue::modules and not the one in the constructor's local array, which is gone when the
// constructor ends.
TCatalogueEntry MakeEntry(const TCatalogueModule& module, const TDatasetRow& row) {
    TCatalogueEntry entry;
    entry.module = &module;
    entry.dataset = row.name;
    entry.table = row.table;
    // A command wins over a table, and with neither the text stays empty. The table form yields
    // the columns without any record, since first 0 limits the result to zero rows.
    if (!row.command.empty()) {
        entry.commandText = row.command;
    } else if (!row.table.empty()) {
        entry.commandText = "select first 0 * from " + std::string(row.table);
    }
    // Dropping the two letters of "tb" turns tbHistFN into dspHistFN. They are cut without a
    // check, so a name that begins otherwise needs its provider written in the row, and one
    // shorter than two characters would make substr throw std::out_of_range.
    entry.providerName = row.provider.empty() ? "dsp" + std::string(row.name.substr(2)) : std::string(row.provider);
    // This is the only effect of connected: the entry of an unconnected row keeps the default
    // remoteServer and is otherwise filled like the rest.
    if (row.connected) entry.remoteServer = module.remoteServer;
    entry.packetRecords = kStoredPacketRecords;
    entry.fetchOnDemand = true;
    return entry;
}

// Builds and holds both lists. Entries point into modules, so a copy of this struct would have
// entries that still point into the original; Catalogue therefore keeps one instance and returns
// it by const reference.
struct TCatalogue {
    std::vector<TCatalogueModule> modules;
    std::vector<TCatalogueEntry> entries;

    TCatalogue() {
        // The order here becomes the order of the modules and of the entries, with one module's
        // entries complete before the next module's begin.
        const TModuleRows all[] = {
            {{"TdmFolhaCadastro", "dmFolhaCadastro", "dmProviders.dsRHFolha"}, kFolhaCadastro, false, {}},
            {{"TdmFolhaConsulta", "dmFolhaConsulta", "dmProviders.dsRHFolhaConsulta"}, kFolhaConsulta, false, {}},
            {{"TdmFolhaEmpresaCadastro", "dmFolhaEmpresaCadastro", "dmProviders.dsRHFolhaEmpresa"},
             kFolhaEmpresaCadastro, true, {}},
            {{"TdmFolhaEmpresaConsulta", "dmFolhaEmpresaConsulta", "dmProviders.dsRHFolhaEmpresaConsulta"},
             kFolhaEmpresaConsulta, true, "KPXF_EMP_TVERBAFCTINT_DET"},
        };
        // The entries point at the modules: the module list is complete before the first entry.
        modules.reserve(std::size(all));
        for (const TModuleRows& source : all) modules.push_back(source.module);
        // One index serves both lists because modules was filled from all in the same order:
        // all[m] supplies the rows and modules[m] the address that lasts.
        for (size_t m = 0; m < modules.size(); ++m) {
            // The module's own rows go in ahead of the common ones, so if a name stood in both,
            // FindCatalogueEntry would return the module's own.
            for (const TDatasetRow& row : all[m].rows) entries.push_back(MakeEntry(modules[m], row));
            if (!all[m].withCommon) continue;
            for (std::string_view table : kEmpresaComum) {
                // Leaves tbKPXF_EMP_TVERBAFCTINT_DET out of dmFolhaEmpresaConsulta, while
                // dmFolhaEmpresaCadastro still gets it.
                if (table == all[m].notCommon) continue;
                // KPXF_EMP_TVERBAFA becomes tbKPXF_EMP_TVERBAFA, and from that MakeEntry derives
                // dspKPXF_EMP_TVERBAFA. The row only views this string, which ends with the loop
                // round, so the entry has to hold its own copy of the name.
                const std::string name = "tb" + std::string(table);
                entries.push_back(MakeEntry(modules[m], TDatasetRow{name, table}));
            }
        }
    }
};

const TCatalogue& Catalogue() {
    // A local static is built on the first call, once even if several threads arrive together, and
    // does not depend on the order in which globals elsewhere are set up. It is const, so the
    // pointers handed out stay valid until it is destroyed at program exit.
    static const TCatalogue catalogue;
    return catalogue;
}

// Compares trimmed, upper-cased copies, so " tbadsal" matches tbADSal; blanks inside a name still
// count.
bool SameName(std::string_view a, std::string_view b) { return ToUpper(Trim(a)) == ToUpper(Trim(b)); }

}  // namespace

const std::vector<TCatalogueModule>& CatalogueModules() { return Catalogue().modules; }

const std::vector<TCatalogueEntry>& DatasetCatalogue() { return Catalogue().entries; }

// Accepts the class name or the object name, so TdmFolhaCadastro and dmfolhacadastro lead to the
// same module. An unknown name gives nullptr, and the caller must test for it.
const TCatalogueModule* FindCatalogueModule(std::string_view module) {
    for (const TCatalogueModule& candidate : CatalogueModules()) {
        if (SameName(candidate.className, module) || SameName(candidate.objectName, module)) return &candidate;
    }
    return nullptr;
}

// Returns the module's entries in catalogue order. An unknown module gives an empty list rather
// than an error: its target is nullptr, and no entry has a null module.
std::vector<const TCatalogueEntry*> CatalogueOf(std::string_view module) {
    std::vector<const TCatalogueEntry*> found;
    const TCatalogueModule* target = FindCatalogueModule(module);
    for (const TCatalogueEntry& entry : DatasetCatalogue()) {
        // Comparing addresses is enough, because target and entry.module both point into the one
        // modules vector.
        if (entry.module == target) found.push_back(&entry);
    }
    return found;
}

// nullptr can mean an unknown module as well as an unknown dataset, so a caller that must tell
// them apart calls FindCatalogueModule first.
const TCatalogueEntry* FindCatalogueEntry(std::string_view module, std::string_view dataset) {
    for (const TCatalogueEntry* entry : CatalogueOf(module)) {
        if (SameName(entry->dataset, dataset)) return entry;
    }
    return nullptr;
}

// Goes from the names to the live object and throws an Error with its own text at each step that
// fails: module not in the catalogue, dataset not in the module, no registry, module not created,
// component not found. Nothing is opened until all of these have passed.
TClientDataSet& OpenCatalogueDataset(THostContext& host, std::string_view module, std::string_view dataset) {
    const TCatalogueModule* target = FindCatalogueModule(module);
    if (target == nullptr) throw Error("Módulo de dados desconhecido: " + std::string(module));
    const TCatalogueEntry* entry = FindCatalogueEntry(module, dataset);
    if (entry == nullptr) {
        throw Error("O módulo de dados " + target->objectName + " não tem o conjunto de dados " + std::string(dataset));
    }
    // A host without an application is treated like one without a registry, which keeps a null
    // application from being dereferenced.
    TModuloInstance* registry = host.Application() != nullptr ? TModuloInstance::Of(*host.Application()) : nullptr;
    if (registry == nullptr) throw Error("O host não mantém o registro dos módulos de dados (TModuloInstance)");
    // Asks by the catalogue's object name, not by the caller's text, which may be the class name
    // or differ in case.
    TDataModule* live = registry->GetModulo(target->objectName);
    if (live == nullptr) throw Error("O módulo de dados " + target->objectName + " não foi criado");
    // The cast also gives nullptr when a component of that name exists but is not a
    // TClientDataSet, so both cases end in the error below.
    auto* found = dynamic_cast<TClientDataSet*>(live->FindComponent(entry->dataset));
    if (found == nullptr) {
        throw Error("O módulo de dados " + target->objectName + " não tem o conjunto de dados " + entry->dataset);
    }
    // The dataset is opened as the module holds it; the entry's command, provider and packet size
    // are not copied onto it here.
    found->Open(host.Servico<DbContext>("abrir " + target->objectName + "." + entry->dataset));
    // The caller gets the module's own dataset, not a copy, so what it changes there is seen by
    // other users of the module.
    return *found;
}

}  // namespace pm
