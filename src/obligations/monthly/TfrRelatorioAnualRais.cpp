/*
 * Prints the yearly RAIS report, one block per employee under the heading of the company. The
 * preview click loads both datasets through TExportaRaisMgr, sorts them and leaves the output to
 * the base class, while MontaRelatorio lays out the page over those datasets. While printing, the
 * company header calls back into the form to place the company dataset on the row that belongs to
 * the current employee. The datasets live as long as the form and are emptied before each load.
 */
#include "obligations/monthly/TfrRelatorioAnualRais.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/staff/managers/TExportaRaisMgr.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TStatusProcessoAberto.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

// The columns come from TExportaRaisMgr itself, so the datasets have the layout of the rows later
// loaded from it.
void Define(report::ReportDataset& ds, const std::vector<TExportaRaisMgr::TCampo>& campos) {
    for (const auto& c : campos) ds.AddField(c.nome, c.tipo, c.tamanho);
}

}  // namespace

TfrRelatorioAnualRais::TfrRelatorioAnualRais(TComponent* owner)
    : TfrRelatorio_Colaborador_Padrao_RH(owner),
      cdsEmpresas_(std::make_unique<report::ReportDataset>("DadosEmpresas")),
      cdsColaboradores_(std::make_unique<report::ReportDataset>("Dados")) {
    SetCaption("Relatório anual da Rais de todas as empresas");
    SetNameFormRel("TfrRelatorioAnualRais");
    lbREFFN = Add<TLabel>("lbREFFN");
    lbREFFN->SetCaption("Ano base:");
    edREFFN = Add<TEdit_Date_Padrao_VEK>("edREFFN");
    edREFFN->SetTipo(TTipoData::tdAno);
    edREFFN->SetAceitaVazio(false);
    edREFFN->SetHint("Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo");
    lbCEIVinculado = Add<TLabel>("lbCEIVinculado");
    lbCEIVinculado->SetCaption("CEI vinculado:");
    cbCEIVinculado = Add<TComboBox>("cbCEIVinculado");
    cbCEIVinculado->SetStyle(TComboBoxStyle::csDropDownList);
    // The position is cast to TCEIVinculado when the report is run, so the items must stay in the
    // order of that enumeration.
    for (const char* item : {"Nenhum", "Centro de custo (13º tomador principal)", "Centro de custo (13º rateado tomadores)"})
        cbCEIVinculado->Items().Add(item);
    cbCEIVinculado->SetItemIndex(0);
    // Expected at position 2, which the choice of the sort fields in spPreviaImpressaoClick tests
    // for.
    cbOrdemImpressao->Items().Add("PIS/Pasep/NIT");
    FInconsistenciaRel = Add<TInconsistencias_VEK>("FInconsistenciaRel");
    // The earlier handler is copied before the event is replaced, so the new one can still call it
    // first; without the copy that behaviour would be lost.
    auto anterior = edCODCOLCON->OnEnter;
    edCODCOLCON->OnEnter = [this, anterior](TObject* sender) {
        if (anterior) anterior(sender);
        edCODCOLCONEnter(sender);
    };
    Define(*cdsEmpresas_, TExportaRaisMgr::CamposEmpresas());
    Define(*cdsColaboradores_, TExportaRaisMgr::CamposColaboradores());
}

TfrRelatorioAnualRais::~TfrRelatorioAnualRais() = default;

// The year the RAIS is due for: the last one until April, when the declaration closes.
void TfrRelatorioAnualRais::FormShow() {
    TfrRelatorio_Colaborador_Padrao_RH::FormShow();
    const int ref = HostOf(*this).GetRefMicro();
    // Without a current reference the year field is left as it is.
    if (ref <= 0) return;
    // Splits a year and month number: 202403 has month 3 and gives 2023, 202404 has month 4 and
    // gives 2024.
    edREFFN->SetData_Ano(std::to_string(ref % 100 < 4 ? ref / 100 - 1 : ref / 100));
}

std::string TfrRelatorioAnualRais::getTituloRelatorio() const {
    return "RAIS - Relatório Anual de Informações Sociais - Ano base " + edREFFN->Text();
}

void TfrRelatorioAnualRais::edCODCOLCONEnter(TObject*) {
    // Above 0 it names one company for the caption; otherwise the caption speaks of all companies.
    const int empresa = EmpresaInformada();
    SetCaption(empresa > 0 ? "Relatório anual da Rais da empresa " + std::to_string(empresa) + " - " + std::string(Trim(edCODEMP->Descricao()))
                           : "Relatório anual da Rais de todas as empresas");
}

// Moves the current row of the company dataset, which the header texts then print. Both fields are
// needed because the rows are told apart by linked CEI as well as by company.
bool TfrRelatorioAnualRais::PosicionaCDSDadosEmpresa(int codEmp, const std::string& ceiVinc) {
    return cdsEmpresas_->Locate("BDCODEMP;BDCEIVINC", {DbValue(codEmp), DbValue(ceiVinc)});
}

void TfrRelatorioAnualRais::spPreviaImpressaoClick(TObject* sender) {
    // A null result means the year is accepted; otherwise the text is shown and nothing is loaded.
    // The focus is left alone in a run without dialogs.
    if (const char* recusa = edREFFN->Recusa()) {
        Informa(recusa);
        if (!FProcessoRoboSemDlg && edREFFN->CanFocus()) edREFFN->SetFocus();
        return;
    }
    setExportFileName(NomeExportacao(EmpresaInformada(), "RELATORIOANUALIR", edREFFN->GetData_MesAno()));
    TStatusProcessoAberto status(*this, 1, FProcessoRoboSemDlg);
    // May be null, so each use of the window is guarded and the report also runs without one.
    TfrStatusProcesso* janela = status.Janela();
    if (janela != nullptr) {
        janela->SetTexto(0, "Carregando dados do relatório, aguarde...");
        janela->Inicia();
    }
    // Removes what the previous preview left, so a second run does not mix its rows or messages
    // with the first.
    cdsEmpresas_->EmptyRows();
    cdsColaboradores_->EmptyRows();
    FInconsistenciaRel->Clear();

    TExportaRaisMgr rais(Servico<DbContext>());
    if (janela != nullptr)
        rais.OnProgresso = [janela](const std::string& texto) {
            janela->SetCaption(texto);
            janela->Update();
        };
    TExportaRaisMgr::TParametros p;
    p.empresas = GetListEmpresas();
    // An empty employee field leaves the list empty instead of passing a selection.
    if (!Filtro(edCODCOLCON).Vazia()) p.colaboradores = edCODCOLCON->SelecaoCadastrada();
    p.anoBase = edREFFN->GetData_Ano();
    // No selection is position -1, which max turns into 0, the item "Nenhum".
    p.cei = static_cast<TExportaRaisMgr::TCEIVinculado>(std::max(0, cbCEIVinculado->ItemIndex()));
    rais.CarregarDataSets(p);
    cdsEmpresas_->Load(rais.Empresas());
    cdsColaboradores_->Load(rais.Colaboradores());
    for (const std::string& texto : rais.Inconsistencias()) FInconsistenciaRel->Add_Atencao(texto);

    // The same two fields that PosicionaCDSDadosEmpresa searches by.
    cdsEmpresas_->SetIndexFieldNames("BDCODEMP;BDCEIVINC");
    const int ordem = cbOrdemImpressao->ItemIndex();
    // Position 0 sorts by code, 2 by PIS and any other by name. Each order keeps a company's rows
    // together, which the report group needs to print one heading per company; where the company
    // name leads, the code follows it, so two companies of the same name with codes 3 and 7 do not
    // mix.
    cdsColaboradores_->SetIndexFieldNames(ordem == 0   ? "BDCODEMP;BDCODCOL;BDDATAADM;BDCEIVINC"
                                          : ordem == 2 ? "BDNOMEMP;BDCODEMP;BDPISCOL;BDCODCOL;BDDATAADM;BDCEIVINC"
                                                       : "BDNOMEMP;BDCODEMP;BDNOMCOL;BDCODCOL;BDDATAADM;BDCEIVINC");
    // Both cursors go to the first row of the new order before the output starts.
    cdsEmpresas_->First();
    cdsColaboradores_->First();
    if (cdsColaboradores_->IsEmpty()) {
        Informa(kSemDados);
        return;
    }
    // The base class produces the output, so the data must be loaded and sorted by now; the
    // messages collected on loading follow it.
    TfrRelatorio_Colaborador_Padrao_RH::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*FInconsistenciaRel);
}

// A block per employee under its company's heading; each line of it is a row of the data exports.
void TfrRelatorioAnualRais::MontaRelatorio(report::Report& r) {
    r.AddDataset(*cdsEmpresas_);
    r.AddDataset(*cdsColaboradores_);
    // Makes the positioning callable from the report's expressions. A wrong number of arguments
    // answers false, as does a company row that is not found.
    r.AddFunction("PosicionaCDSDadosEmpresa", "procedure PosicionaCDSDadosEmpresa(pCodEmp : Integer; prCeiVinc : String)", "Folha",
                  "Posiciona a empresa para impressão dos dados do cabeçalho do relatório.",
                  [this](const std::vector<DbValue>& args) {
                      return DbValue(args.size() == 2 && PosicionaCDSDadosEmpresa(args[0].AsInt32(), args[1].AsString()));
                  });
    r.master.dataset = "Dados";
    // The usable width between the margins. The fixed cells below reach 277 (235 + 42), so a
    // narrower page would need new positions.
    const double largura = r.page.width - r.page.left - r.page.right;
    const report::ReportFont normal{"DejaVu Sans", 6.5}, negrito{"DejaVu Sans", 7, true};

    report::ReportGroup empresa;
    empresa.name = "Empresa";
    // The group breaks on the company code alone, so a change of linked CEI within a company
    // starts neither a new heading nor a new page.
    empresa.condition = "Dados.BDCODEMP";
    empresa.startNewPage = true;
    report::ReportBand& h = empresa.header;
    h.height = 17;
    // Used for its side effect as much as for its answer: it places DadosEmpresas on the row of
    // the current employee, and the header is left out when there is none.
    h.printIf = "PosicionaCDSDadosEmpresa(Dados.BDCODEMP, Dados.BDCEIVINC)";
    h.AddRect(0, 0, largura, 16, true);
    h.AddText(1, 1, 150, 4, "Empresa: [DadosEmpresas.BDCODEMP] - [DadosEmpresas.BDNOMEMP]", report::ReportAlign::Left, negrito);
    h.AddText(152, 1, 60, 4, "CNPJ: [DadosEmpresas.BDCNPJEMP]", report::ReportAlign::Left, negrito);
    h.AddText(214, 1, 60, 4, "Vínculos: [DadosEmpresas.bdqtdvinc]", report::ReportAlign::Left, negrito);
    h.AddText(1, 6, 150, 4,
              "[DadosEmpresas.BDLOGRAD] [DadosEmpresas.BDENDEMP], [DadosEmpresas.BDNUMEMP] [DadosEmpresas.BDCOMPLEMP] - "
              "[DadosEmpresas.BDBAIEMP]",
              report::ReportAlign::Left, normal);
    h.AddText(152, 6, 60, 4, "[DadosEmpresas.BDNOMCID] - [DadosEmpresas.BDSIGLAUF] CEP [DadosEmpresas.BDCEPEMP]",
              report::ReportAlign::Left, normal);
    h.AddText(214, 6, 60, 4, "Fone: ([DadosEmpresas.BDDDDEMP]) [DadosEmpresas.BDFONEEMP]", report::ReportAlign::Left, normal);
    h.AddText(1, 11, 150, 4, "CNAE: [DadosEmpresas.BDCODCNAE]  Natureza jurídica: [DadosEmpresas.BDCODNATJUR]",
              report::ReportAlign::Left, normal);
    h.AddText(152, 11, 60, 4, "E-mail: [DadosEmpresas.BDEMAILEMP]", report::ReportAlign::Left, normal);
    h.AddText(214, 11, 62, 4, "Contr. sindical patronal: [DadosEmpresas.BDVALCSIND] [DadosEmpresas.BDCNPJCSIND]",
              report::ReportAlign::Left, normal);
    // h refers into empresa, so the header has to be complete before the group is moved away.
    r.master.groups.push_back(std::move(empresa));

    report::ReportBand& b = r.master.band;
    // Room for the whole block: six lines of 4.5 from 1 end at 28, the month rows stand at 28,
    // 32.5 and 37, the last ends at 41, and the closing line is drawn at 45.5.
    b.height = 46;
    // Lines of label-and-value texts.
    struct Celula {
        double x, largura;
        const char* texto;
    };
    // Each inner list is one printed line, and neighbouring cells leave a gap of 1: the first ends
    // at 90 and the second begins at 91.
    const std::vector<std::vector<Celula>> linhas{
        {{0, 90, "[Dados.BDCODCOL] - [Dados.BDNOMCOL]"}, {91, 36, "PIS: [Dados.BDPISCOL]"}, {128, 34, "CPF: [Dados.BDCPFCOL]"},
         {163, 30, "Nasc.: [Dados.BDNASCCOL]"}, {194, 40, "CTPS: [Dados.BDCTPSCOL] / [Dados.BDSERIECTPSCOL]"},
         {235, 42, "Admissão: [Dados.BDDATAADM]"}},
        {{0, 90, "Salário contratual: [Dados.BDSALCONTR] ([Dados.BDTIPOCOL])"}, {91, 36, "Horas semanais: [Dados.BDHORASEM]"},
         {128, 34, "Sexo: [Dados.BDSEXO]"}, {163, 30, "Raça/cor: [Dados.BDRACACOR]"},
         {194, 40, "Nacionalidade: [Dados.BDNACIONALIDADE]"}, {235, 42, "Deficiência: [Dados.BDDEFICIENTE]"}},
        {{0, 90, "Instrução: [Dados.BDGRAUINSTR]"}, {91, 71, "CBO: [Dados.BDCBO]"}, {163, 71, "Vínculo: [Dados.BDVINCCOL]"},
         {235, 42, "Admissão: [Dados.BDTIPOADMCOL]"}},
        {{0, 90, "Desligamento: [Dados.BDDATARESC] [Dados.BDCAUDEM]"},
         {91, 62, "Afast. 1: [Dados.BDINIAFA01] a [Dados.BDFIMAFA01] ([Dados.BDQTDDIASAFA01] dias, motivo [Dados.BDMOTAFA01])"},
         {154, 62, "Afast. 2: [Dados.BDINIAFA02] a [Dados.BDFIMAFA02] ([Dados.BDQTDDIASAFA02] dias, motivo [Dados.BDMOTAFA02])"},
         {217, 60, "Afast. 3: [Dados.BDINIAFA03] a [Dados.BDFIMAFA03] ([Dados.BDQTDDIASAFA03] dias, motivo [Dados.BDMOTAFA03])"}},
        {{0, 45, "Aviso prévio: [Dados.BDAVISOPREV]"}, {46, 44, "Férias indenizadas: [Dados.BDFERIND]"},
         {91, 36, "Gratificação: [Dados.BDGRATIF]"}, {128, 34, "Multa FGTS: [Dados.BDMULFGTS]"},
         {163, 71, "Sindical: [Dados.BDVALCSIND] [Dados.BDCNPJCSIND]"}, {235, 42, "Associativa: [Dados.BDVALCASSO1]"}},
        {{0, 90, "Confederativa: [Dados.BDVALCCONF] [Dados.BDCNPJCCONF]"},
         {91, 71, "Assistencial: [Dados.BDVALCASSI] [Dados.BDCNPJCASSI]"}, {163, 71, "CEI vinculado: [Dados.BDCEIVINC]"}},
    };
    double y = 1;
    // y lives outside the loop because the month table continues from where it ends; a further
    // line moves the table down by 4.5 and calls for a higher band.
    for (size_t i = 0; i < linhas.size(); ++i, y += 4.5)
        for (const Celula& c : linhas[i])
            b.AddText(c.x, y, c.largura, 4, c.texto, report::ReportAlign::Left, normal);
    // The months: remuneration and overtime hours, then the 13th salary.
    static const char* const kMeses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    const double coluna = largura / 14.0;
    // Columns 0 to 11 are the months, 12 is the advance of the 13th salary and 13 the 13th salary
    // itself; kMeses is read only below 12.
    for (int m = 0; m < 14; ++m) {
        const double x = coluna * m + 2.0;
        // Two digits to match the field names: m = 0 gives "01" and BDREM01, m = 8 gives "09", m =
        // 9 gives "10".
        const std::string n = (m < 9 ? "0" : "") + std::to_string(m + 1);
        const char* titulo = m < 12 ? kMeses[m] : m == 12 ? "Adiant. 13º" : "13º salário";
        b.AddText(x, y, coluna - 1, 4, titulo, report::ReportAlign::Right, negrito);
        b.AddText(x, y + 4.5, coluna - 1, 4,
                  m < 12 ? "[Dados.BDREM" + n + "]" : m == 12 ? "[Dados.BDAD13]" : "[Dados.BD13SAL]", report::ReportAlign::Right,
                  normal);
        // Overtime hours exist per month only, so the two 13th salary columns have no third row.
        if (m < 12)
            b.AddText(x, y + 9, coluna - 1, 4, "HE [Dados.BDHE" + n + "]", report::ReportAlign::Right, normal);
    }
    b.AddLine(0, b.height - 0.5, largura, b.height - 0.5);
}

}  // namespace pm
