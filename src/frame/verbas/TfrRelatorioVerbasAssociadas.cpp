/*
 * Prints the verbas associated with each employee: his own and those of his function, company and
 * union. spPreviaImpressaoClick reads the employees and the four kinds of verbas, copies them into
 * five datasets, links the four details to the employees and hands over to the base class for the
 * preview. MontaRelatorio lays out the bands over those datasets, and the printed descriptions
 * come from descricoes_ through the report function GetDescricaoVerba. The links and descricoes_
 * therefore have to be ready before the preview, and Desliga removes the links when the handler
 * ends.
 */
#include "frame/verbas/TfrRelatorioVerbasAssociadas.h"

#include <optional>
#include <unordered_map>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/paycontrols/verbas/TVerbasSimColMGR.h"
#include "platform/paycontrols/verbas/TVerbasSimEmpMGR.h"
#include "platform/paycontrols/verbas/TVerbasSimFucMGR.h"
#include "platform/paycontrols/verbas/TVerbasSimSindMGR.h"
#include "platform/report/Report.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

using report::ReportAlign;
using report::ReportFont;

// Copies a manager's whole result into memory, values in the order of its columns. The fields are
// looked up by name once and then read again on each row, as they follow the cursor; the manager
// is left at the end of its rows.
DbRows Linhas(TDAOFactory& dao) {
    DbRows linhas;
    std::vector<const TDAOField*> campos;
    for (int i = 0; i < dao.FieldCount(); ++i) {
        linhas.columns.push_back(dao.Column(i));
        campos.push_back(&dao.FN(linhas.columns.back().name));
    }
    linhas.rows.reserve(static_cast<size_t>(dao.RecordCount()));
    for (dao.First(); !dao.Eof(); dao.Next()) {
        DbRow& row = linhas.rows.emplace_back();
        row.reserve(campos.size());
        for (const TDAOField* campo : campos) row.push_back(campo->Value());
    }
    return linhas;
}

// The relations are read for one employee, union, class and function: the one code of its edit.
std::optional<int> UmCodigo(const TSelecaoCodigos& selecao) {
    // No value means no filter. Otherwise the lower end of the first range is taken, which is
    // enough because the constructor turns multiple selection off in these edits.
    if (selecao.Vazia()) return std::nullopt;
    return static_cast<int>(selecao.faixas.front().de);
}

// A detail of the employee: its dataset and its heading.
struct Detalhe {
    report::ReportDataset TfrRelatorioVerbasAssociadas::*dataset;
    const char* titulo;
};

}  // namespace

TfrRelatorioVerbasAssociadas::TfrRelatorioVerbasAssociadas(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_Folha_Filtro(owner) {
    SetCaption("Relação de verbas associadas");
    SetNameFormRel("frRelatorioVerbasAssociadas");
    lbTipoVerba = Add<TLabel>("lbTipoVerba");
    lbTipoVerba->SetCaption("Tipo verbas associadas:");
    cbTipoVerba = Add<TComboBox>("cbTipoVerba");
    cbTipoVerba->SetStyle(TComboBoxStyle::csDropDownList);
    // The position in this list is cast to TTipoVerbasAssociadas when the report is asked for, so
    // the items have to stay in the order of that enum.
    for (const char* tipo : {"Todas", "Verbas associadas Sim", "Verbas associadas Não"}) cbTipoVerba->Items().Add(tipo);
    cbTipoVerba->SetItemIndex(0);
    ckVerbasAtivas = Add<TCheckBox>("ckVerbasAtivas");
    ckVerbasAtivas->SetCaption("Somente verbas ativas: ");
    ckVerbasAtivas->OnClick = Method(this, &TfrRelatorioVerbasAssociadas::ckVerbasAtivasClick);
    lbREFFN = Add<TLabel>("lbREFFN");
    lbREFFN->SetCaption("Competência:");
    edREFFN = Add<TEdit_Competencia_VEK>("edREFFN");
    edCODCOLCON->OnEnter = Method(this, &TfrRelatorioVerbasAssociadas::edCODCOLCONEnter);
    for (TEdit_Codigo_Search_VEK* edit : {edCODCOLCON, edCODSINTRAB, edCODCLA, edCODTFUC}) edit->SetMultiSelecao(false);
}

TfrRelatorioVerbasAssociadas::~TfrRelatorioVerbasAssociadas() = default;

// The managers are made once and reused by each preview, which uses them without a null check:
// this has to run before the first one.
void TfrRelatorioVerbasAssociadas::FormCreate() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormCreate();
    DbContext& db = Servico<DbContext>();
    colaboradores_ = Possui(TRH_COLCONMGR::CreateMgr(db, this, false));
    verbasColaborador_ = Possui(TVerbasSimColMGR::CreateMgr(db, this, false));
    verbasFuncao_ = Possui(TVerbasSimFucMGR::CreateMgr(db, this, false));
    verbasEmpresa_ = Possui(TVerbasSimEmpMGR::CreateMgr(db, this, false));
    verbasSindicato_ = Possui(TVerbasSimSindMGR::CreateMgr(db, this, false));
    verbas_ = Possui(TVerbasMGR::CreateMgr(db, this, false));
}

void TfrRelatorioVerbasAssociadas::FormShow() {
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::FormShow();
    // The handler is called directly so that the competence edit is disabled even if the box was
    // already unchecked and setting it raises no click.
    ckVerbasAtivas->SetChecked(false);
    ckVerbasAtivasClick(ckVerbasAtivas);
}

// The title names the company whose employees are listed.
void TfrRelatorioVerbasAssociadas::edCODCOLCONEnter(TObject*) {
    const int empresa = EmpresaInformada();
    SetCaption(empresa > 0 ? "Relação de verbas associadas da empresa " + CaptionPart(std::to_string(empresa), edCODEMP->Descricao())
                           : std::string("Relação de verbas associadas de todas as empresas"));
}

// Disabling the edit does more than grey it: spPreviaImpressaoClick asks edREFFN->CanFocus()
// before using its value.
void TfrRelatorioVerbasAssociadas::ckVerbasAtivasClick(TObject*) {
    edREFFN->SetEnabled(ckVerbasAtivas->Checked());
    lbREFFN->SetEnabled(ckVerbasAtivas->Checked());
}

void TfrRelatorioVerbasAssociadas::spPreviaImpressaoClick(TObject* sender) {
    const bool ativas = ckVerbasAtivas->Checked();
    if (ativas && (edREFFN->IsEmpty() || !edREFFN->ValidaData())) {
        Avisa("Informe a competência das verbas ativas.");
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return;
    }
    // The workstation's competence, or the login's where the workstation keeps none.
    const int estacao = Host().GetRefMicro() != 0 ? Host().GetRefMicro() : Host().WP_REFERENCIA();
    // Three competences are in play. This one just names the export file: the typed value if the
    // edit is enabled and valid, else estacao. The employees are read at estacao, and the verbas
    // are filtered by competenciaAtiva, which is 0 when the box is unchecked.
    const int referencia = edREFFN->CanFocus() && !edREFFN->IsEmpty() && edREFFN->ValidaData() ? edREFFN->GetData_AnoMesBD()
                                                                                                 : estacao;
    const int empresa = EmpresaInformada();
    const std::string ref = TReferencia_VEK(referencia).GetParseToStr(FmtMonthYearDigits);
    setExportFileName(NomeExportacao(empresa, "VERBASASSOCIADAS", ref));

    TApplication& app = TApplication::For(*this);
    // A run without dialogs has no progress window, so status may be null and each use of it is
    // guarded.
    auto* status = FProcessoRoboSemDlg ? nullptr : Create<TfrStatusProcesso>(this);
    if (status != nullptr) {
        status->SetCaption("Relação de Verbas Associadas, Aguarde...");
        status->Inicia();
    }
    app.SetCursor(TCursor::crHourGlass);
    // Whatever happens, the screen is left as it was found.
    struct Limpeza {
        TfrRelatorioVerbasAssociadas* tela;
        TfrStatusProcesso* status;
        TApplication& app;
        // Runs on each way out from here on, including the return without data and an exception.
        // As it waits for the end of the handler, the master links are still in place during the
        // preview.
        ~Limpeza() {
            if (status != nullptr) {
                status->Finaliza();
                tela->DestroyComponent(status);
            }
            app.SetCursor(TCursor::crDefault);
            tela->SetEnabled(true);
            tela->Desliga();
        }
    } limpeza{this, status, app};

    verbas_->Select_RelacaoVerbasAssociadas();
    // The descriptions the printed rows ask for, by code, read once from the register.
    descricoes_.clear();
    // emplace keeps the first description if a code comes twice. The key is the 64-bit code, the
    // same type UserFunction searches by.
    for (verbas_->First(); !verbas_->Eof(); verbas_->Next())
        descricoes_.emplace(verbas_->FN("BDCODVER").AsLargeInt(), verbas_->GetDESCVER());
    TFiltrosColaboradores filtros;
    filtros.empresas = GetListEmpresas();
    if (const int colaborador = ColaboradorInformado(); colaborador > 0) filtros.colaborador = colaborador;
    filtros.sindicato = UmCodigo(Filtro(edCODSINTRAB));
    filtros.classe = UmCodigo(Filtro(edCODCLA));
    filtros.funcao = UmCodigo(Filtro(edCODTFUC));
    filtros.competencia = estacao;
    filtros.situacao = GetTipoSituacao();
    filtros.ordemAlfabetica = OrdemAlfabetica();
    const bool temDados = colaboradores_->GetSQlRelVerbasAssociadas2(filtros);

    const int competenciaAtiva = ativas ? edREFFN->GetData_AnoMesBD() : 0;
    // ItemIndex is -1 when nothing is selected; max turns that into 0, the "Todas" item.
    const auto tipo = static_cast<TTipoVerbasAssociadas>(std::max(0, cbTipoVerba->ItemIndex()));
    const std::vector<int> empresas = filtros.empresas;
    // Each kind is narrowed by its own filter: employee verbas by company and employee, function
    // verbas by function, company verbas by company. The union goes as a list of one code or none:
    // union 4 gives {4}, a blank edit gives {}.
    verbasColaborador_->Select_RelacaoVerbasAssociadas(empresas, filtros.colaborador, tipo, competenciaAtiva);
    verbasFuncao_->Select_RelacaoVerbasAssociadas({}, filtros.funcao, tipo, competenciaAtiva);
    verbasEmpresa_->Select_RelacaoVerbasAssociadas(empresas, tipo, competenciaAtiva);
    verbasSindicato_->Select_RelacaoVerbasAssociadas(
        filtros.sindicato ? std::vector<int>{*filtros.sindicato} : std::vector<int>{}, tipo, competenciaAtiva);

    // Each run prints what it read now: the rows of an earlier run go first.
    for (report::ReportDataset* ds : {&dsColaboradores_, &dsColaborador_, &dsFuncao_, &dsEmpresa_, &dsSindicato_}) ds->EmptyRows();
    dsColaboradores_.Load(Linhas(*colaboradores_));
    dsColaborador_.Load(Linhas(*verbasColaborador_));
    dsFuncao_.Load(Linhas(*verbasFuncao_));
    dsEmpresa_.Load(Linhas(*verbasEmpresa_));
    dsSindicato_.Load(Linhas(*verbasSindicato_));
    // Each detail is kept in the order of its link (its rows stay in the order read within an
    // employee's key), so that an employee finds his rows by halving instead of a pass over all.
    const struct {
        report::ReportDataset* detalhe;
        const char* ligacao;
    } ligacoes[] = {{&dsColaborador_, "BDCODEMP;BDCODCOL"},
                    {&dsFuncao_, "BDCODPLAFUC;BDCODTFUC"},
                    {&dsEmpresa_, "BDCODEMP"},
                    {&dsSindicato_, "BDCODSINTRAB"}};
    // The same field names serve both sides of the link, so the employee rows must carry all of
    // them too. An employee 15 of company 2 gets the dsColaborador_ rows with 2 and 15 and the
    // dsEmpresa_ rows with 2. The index has to name the same fields as the link for the search by
    // halving to work.
    for (const auto& l : ligacoes) {
        l.detalhe->SetIndexFieldNames(l.ligacao);
        l.detalhe->SetMaster(&dsColaboradores_, l.ligacao, l.ligacao);
    }

    // The progress window closes before any message or preview. Clearing limpeza.status keeps the
    // destructor from finishing and destroying it a second time.
    if (status != nullptr) {
        status->Finaliza();
        DestroyComponent(status);
        limpeza.status = nullptr;
    }
    if (!temDados) {
        Informa(kSemDados);
        return;
    }
    TfrRelatorio_Colaborador_Padrao_Folha_Filtro::spPreviaImpressaoClick(sender);
    // What the lists hold is shown after the preview, and only when dialogs are allowed. Clear
    // follows in both cases, so the next run does not repeat these entries.
    for (const auto& t : FListaErros) Inconsistencias_Padrao_Rel->Add_Erro(t);
    for (const auto& t : FListaInformativos) Inconsistencias_Padrao_Rel->Add_Informativo(t);
    if (!FProcessoRoboSemDlg && Inconsistencias_Padrao_Rel->Count() > 0) Inconsistencias_Padrao_Rel->Execute();
    Inconsistencias_Padrao_Rel->Clear();
}

// The datasets outlive the run, so the details are released from the employees before the next one
// loads new rows. This is also reached after a failure that came before the links were made.
void TfrRelatorioVerbasAssociadas::Desliga() {
    for (report::ReportDataset* detalhe : {&dsColaborador_, &dsFuncao_, &dsEmpresa_, &dsSindicato_}) detalhe->SetMaster(nullptr, "", "");
}

// The function keeps a pointer to this screen, so the report must not call it after the screen is
// gone.
void TfrRelatorioVerbasAssociadas::setReportFunctions(report::Report& r) {
    r.AddFunction("GetDescricaoVerba", "function GetDescricaoVerba(prCodVerba: Integer):String", "Folha Report",
                  "Retorna a descrição da verba, que foi passada como parâmetro.",
                  [this](const std::vector<DbValue>& args) { return UserFunction("GetDescricaoVerba", args).value_or(DbValue()); });
}

// The name is compared without regard to case, and any other name gives no value. A missing or
// null argument, or a code not in descricoes_, gives empty text, so the row still prints without
// its description.
std::optional<DbValue> TfrRelatorioVerbasAssociadas::UserFunction(std::string_view nome, const std::vector<DbValue>& args) {
    if (ToUpper(nome) != "GETDESCRICAOVERBA") return std::nullopt;
    if (args.empty() || args[0].IsNull()) return DbValue(std::string());
    const auto descricao = descricoes_.find(args[0].AsInt64());
    return DbValue(descricao != descricoes_.end() ? descricao->second : std::string());
}

// The band texts spell out "Colaboradores." while the dataset is registered under its own Name():
// the two have to agree or the fields will not be found. w is the width left between the margins,
// and the positions are counted from the left one.
void TfrRelatorioVerbasAssociadas::MontaRelatorio(report::Report& r) {
    setReportFunctions(r);
    for (report::ReportDataset* ds : {&dsColaboradores_, &dsColaborador_, &dsFuncao_, &dsEmpresa_, &dsSindicato_}) r.AddDataset(*ds);
    r.master.dataset = dsColaboradores_.Name();
    const double w = r.page.width - r.page.left - r.page.right;
    const ReportFont titulo{"DejaVu Sans", 10, true}, negrito{"DejaVu Sans", 8, true}, pequeno{"DejaVu Sans", 7, true};

    report::ReportGroup empresa;
    empresa.name = "Empresa";
    empresa.condition = "Colaboradores.BDCODEMP";
    empresa.repeatHeaderOnNewPage = true;
    empresa.header.height = 8;
    empresa.header.AddText(0, 1, w, 6, "Empresa: [Colaboradores.BDCODEMP] - [Colaboradores.BDNOMEMP]", ReportAlign::Left, titulo);
    r.master.groups.push_back(std::move(empresa));

    auto& colaborador = r.master.band;
    colaborador.height = 11;
    colaborador.AddRect(0, 0.5, w, 5, true);
    colaborador.AddText(1, 1, 110, 4, "Colaborador: [Colaboradores.BDCODCOL] - [Colaboradores.BDNOMCOL]", ReportAlign::Left, negrito);
    // Label and value apart: an employee without union, class or function prints the label alone.
    const struct {
        double x, y, largura;
        const char* rotulo;
        const char* codigo;
        const char* descricao;
    } dados[] = {
        {112, 1, 40, "Classe:", "BDCODCLA", nullptr},
        {1, 6, 94, "Sindicato:", "BDCODSINTRAB", "BDDESCSINTRAB"},
        {96, 6, w - 97, "Função:", "BDCODTFUC", "BDDESCTFUC"},
    };
    // The label takes 15 from x, the code 10 after it, and the description starts at x + 26 and
    // ends 1 short of the block. For the union, x = 1 and largura = 94 put the description from 27
    // to 94, clear of the function block at 96. The class has no description, so its largura is
    // not used.
    for (const auto& d : dados) {
        colaborador.AddText(d.x, d.y, 15, 4, d.rotulo, ReportAlign::Left, pequeno);
        colaborador.AddText(d.x + 15, d.y, 10, 4, std::string("[Colaboradores.") + d.codigo + "]");
        if (d.descricao != nullptr) colaborador.AddText(d.x + 26, d.y, d.largura - 27, 4, std::string("[Colaboradores.") + d.descricao + "]");
    }

    const Detalhe detalhes[] = {
        {&TfrRelatorioVerbasAssociadas::dsColaborador_, "Verbas do colaborador"},
        {&TfrRelatorioVerbasAssociadas::dsFuncao_, "Verbas da função"},
        {&TfrRelatorioVerbasAssociadas::dsEmpresa_, "Verbas da empresa"},
        {&TfrRelatorioVerbasAssociadas::dsSindicato_, "Verbas do sindicato"},
    };
    // The four details share one layout and print in the order of the array. Header and row repeat
    // the same x positions and widths, so a column has to be moved in both. The last column takes
    // what is left after 175: with w = 190 it is 15 wide, and a narrower page leaves it less.
    for (const Detalhe& d : detalhes) {
        const std::string nome = (this->*d.dataset).Name();
        report::ReportDataBand banda;
        banda.dataset = nome;
        banda.header.height = 9;
        banda.header.AddText(4, 0.5, 80, 4, d.titulo, ReportAlign::Left, negrito);
        banda.header.AddText(6, 5, 12, 3.5, "Tipo", ReportAlign::Left, pequeno);
        banda.header.AddText(20, 5, 16, 3.5, "Verba", ReportAlign::Right, pequeno);
        banda.header.AddText(40, 5, 90, 3.5, "Descrição", ReportAlign::Left, pequeno);
        banda.header.AddText(132, 5, 24, 3.5, "Classificação", ReportAlign::Left, pequeno);
        banda.header.AddText(158, 5, 16, 3.5, "Início", ReportAlign::Left, pequeno);
        banda.header.AddText(175, 5, w - 175, 3.5, "Fim", ReportAlign::Left, pequeno);
        banda.band.height = 4;
        banda.band.AddText(6, 0, 12, 4, "[" + nome + ".TIPOVERBA]");
        banda.band.AddText(20, 0, 16, 4, "[" + nome + ".BDCODVER]", ReportAlign::Right);
        banda.band.AddText(40, 0, 90, 4, "[GetDescricaoVerba(" + nome + ".BDCODVER)]");
        banda.band.AddText(132, 0, 24, 4, "[" + nome + ".BDCLAVER]");
        banda.band.AddText(158, 0, 16, 4, "[" + nome + ".INICIO]");
        banda.band.AddText(175, 0, w - 175, 4, "[" + nome + ".FIM]");
        banda.footer.height = 1.5;
        r.master.details.push_back(std::move(banda));
    }
}

}  // namespace pm
