/*
 * Builds a tree of company, competence and employee in which a node's children are read from the
 * database only when that node is selected. SetListaObj takes three edits of the opening screen,
 * held by weak reference, whose contents filter the tree's queries, and loads the companies. From
 * there tvConsultaChange drives everything: it clears the panel, then adds the children of a node
 * that has none or, on an employee, hands over to MostraDados. The keys live only in the node
 * texts, so the formats written when nodes are added and the parsers CodigoDoNo and
 * CompetenciaDoNo must change together.
 */
#include "termination/TfrConsultaExportacaoHomologNet.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeNodes.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "termination/TKPXF_EMP_THOMOLOGNETMGR.h"

namespace pm {

namespace {

// Text of the placeholder root. tvConsultaChange compares against it and stops, since otherwise
// CodigoDoNo would read it as company 0 and a query would run for that.
constexpr const char* kNenhum = "Nenhum";

// The order of `itens` matters: MostraDados selects by the stored code minus one, so code 1 must
// be the first item.
TComboBox* Lista(TfrConsultaExportacaoHomologNet& tela, TWinControl* pai, const char* nome, std::initializer_list<const char*> itens) {
    auto* combo = tela.Add<TComboBox>(nome);
    combo->SetParent(pai);
    for (const char* item : itens) combo->Items().Add(item);
    combo->SetReadOnly(true);
    return combo;
}

TEdit* Campo(TfrConsultaExportacaoHomologNet& tela, TWinControl* pai, const char* nome) {
    auto* edit = tela.Add<TEdit>(nome);
    edit->SetParent(pai);
    edit->SetReadOnly(true);
    return edit;
}

// The code before the first "-" of a node's text.
int CodigoDoNo(const TTreeNode& no) {
    const std::string& texto = no.Text();
    try {
        // For "12 - Nome" the part before the dash is "12 " and stoi ignores the trailing blank,
        // giving 12. Without a dash find gives npos and the whole text is tried; text that does
        // not start with a number ends as 0.
        return std::stoi(texto.substr(0, texto.find('-')));
    } catch (const std::exception&) {
        return 0;
    }
}

// Climbs until the level is no deeper than `nivel`, so a node already there is returned unchanged.
// A null node gives null, which is why tvConsultaChange tests its node before it dereferences the
// result.
const TTreeNode* Ancestral(const TTreeNode* no, int nivel) {
    while (no != nullptr && no->Level() > nivel) no = no->Parent();
    return no;
}

// "MM/YYYY" of a competence node back to YYYYMM.
int CompetenciaDoNo(const TTreeNode& no) {
    const std::string& t = no.Text();
    // The positions are fixed on two digits of month, a separator and four of year: "03/2024"
    // gives 2024 * 100 + 3 = 202403. A text shorter than seven characters gives 0.
    return t.size() < 7 ? 0 : std::stoi(t.substr(3, 4)) * 100 + std::stoi(t.substr(0, 2));
}


}  // namespace

TfrConsultaExportacaoHomologNet::TfrConsultaExportacaoHomologNet(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Consulta de dados exportados para o HomologNet");
    tvConsulta = Add<TTreeView>("tvConsulta");
    tvConsulta->OnChange = Method(this, &TfrConsultaExportacaoHomologNet::tvConsultaChange);
    pnDados = Add<TPanel>("pnDados");
    const auto rotulo = [&](const char* nome, const char* texto, TWinControl* pai) {
        auto* l = Add<TLabel>(nome);
        l->SetParent(pai);
        l->SetCaption(texto);
    };
    rotulo("lbTipoInscricao", "Tipo de inscrição:", pnDados);
    cbTipoInscricao = Lista(*this, pnDados, "cbTipoInscricao", {"CNPJ", "CEI"});
    rotulo("lbCNPJ", "CNPJ/CEI:", pnDados);
    edCNPJ = Campo(*this, pnDados, "edCNPJ");
    rotulo("lbSemana", "A jornada de trabalho da semana foi cumprida integralmente?", pnDados);
    cbSemana = Lista(*this, pnDados, "cbSemana", {"Sim", "Não"});
    rotulo("lbSabado", "A jornada do sábado foi compensada na semana?", pnDados);
    cbSabado = Lista(*this, pnDados, "cbSabado", {"Sim", "Não"});
    rotulo("lbAviso", "Duração aviso prévio:", pnDados);
    edAviso = Campo(*this, pnDados, "edAviso");
    lbDias = Add<TLabel>("lbDias");
    lbDias->SetParent(pnDados);
    lbDias->SetCaption("(dias)");
    // The suffix keeps the component names of the three groups apart: "Fer" gives cbBaseFer,
    // cbTipoFer, edQtdeFer and edMaioresFer.
    const auto grupo = [&](const char* nome, const char* titulo, const char* sufixo, std::initializer_list<const char*> tipos) {
        // The braces zero the pointers, so a group created with no `tipos` keeps `tipo` null, and
        // MostraDados tests for exactly that.
        TGrupoMedia g{};
        g.grupo = Add<TGroupBox>(nome);
        g.grupo->SetParent(pnDados);
        g.grupo->SetCaption(titulo);
        g.base = Lista(*this, g.grupo, (std::string("cbBase") + sufixo).c_str(), {"CLT", "Convencionado"});
        if (tipos.size() > 0) g.tipo = Lista(*this, g.grupo, (std::string("cbTipo") + sufixo).c_str(), tipos);
        rotulo((std::string("lbQtde") + sufixo).c_str(), "Qtde.", g.grupo);
        g.qtde = Campo(*this, g.grupo, (std::string("edQtde") + sufixo).c_str());
        rotulo((std::string("lbMaiores") + sufixo).c_str(), "Maiores", g.grupo);
        g.maiores = Campo(*this, g.grupo, (std::string("edMaiores") + sufixo).c_str());
        return g;
    };
    Ferias = grupo("gbFerias", "Férias", "Fer", {"Últimos meses", "Periodo aquisitivo"});
    Decimo = grupo("gb13", "13º salário", "13", {"Últimos meses", "Ano corrente"});
    Aviso = grupo("gbAviso", "Aviso prévio", "Av", {});
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetHint("Fecha a tela de consulta");
    spOK->OnClick = Method(this, &TfrConsultaExportacaoHomologNet::spOKClick);
}

// Positions are 0 company, 1 competence and 2 employee. The two "first time" flags go back to
// false before loading, so a new list again opens on its first competence and first employee.
void TfrConsultaExportacaoHomologNet::SetListaObj(const TListaObj& lista) {
    FEditEmpresa = TWeakRef<TEdit_Codigo_Search_VEK>(lista.As<TEdit_Codigo_Search_VEK>(0));
    FEditRef = TWeakRef<TEdit_Date_Padrao_VEK>(lista.As<TEdit_Date_Padrao_VEK>(1));
    FEditCol = TWeakRef<TEdit_Codigo_Search_VEK>(lista.As<TEdit_Codigo_Search_VEK>(2));
    FPriRef = FPriCol = false;
    TfrSimples_VEK::SetListaObj(lista);
    Carrega();
    // With no company found the tree still gets one selected node, the placeholder, instead of
    // staying empty.
    if (tvConsulta->Items().Count() == 0) tvConsulta->SetSelected(tvConsulta->Items().AddChild(nullptr, kNenhum));
    if (tvConsulta->CanFocus()) tvConsulta->SetFocus();
}

void TfrConsultaExportacaoHomologNet::FormShow() {
    TfrSimples_VEK::FormShow();
    pLimpaDados();
}

// Gives 0 when the competence edit no longer exists or is empty, and that 0 goes on to the queries
// as the competence.
int TfrConsultaExportacaoHomologNet::Competencia() const {
    const TEdit_Date_Padrao_VEK* ref = FEditRef.Get();
    return ref == nullptr || ref->IsEmpty() ? 0 : ref->GetData_AnoMesBD();
}

SqlCommand TfrConsultaExportacaoHomologNet::CondicaoColaborador() const {
    // The condition names the column with the alias hn, so it only fits a query that defines that
    // alias. Without the edit the condition is empty.
    const TEdit_Codigo_Search_VEK* col = FEditCol.Get();
    return col == nullptr ? SqlCommand{} : col->GetSQLMultiSelectString("hn.bdcodcol");
}

void TfrConsultaExportacaoHomologNet::Carrega() {
    tvConsulta->Items().Clear();
    const TEdit_Codigo_Search_VEK* empresa = FEditEmpresa.Get();
    const SqlCommand empresas = empresa == nullptr ? SqlCommand{} : empresa->GetSQLMultiSelectString("hn.bdcodemp");
    const SqlCommand sql = TKPXF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas(empresas, Competencia(), CondicaoColaborador());
    TSQLMGRHandle consulta = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    consulta->CommandText(sql.sql, CommandMode::Open, sql.params);
    // The code must come first and be followed by a dash, because CodigoDoNo reads the company
    // back from this text.
    for (consulta->First(); !consulta->Eof(); consulta->Next())
        tvConsulta->Items().AddChild(nullptr, std::to_string(consulta->FN("bdcodemp").AsInteger()) + " - " + consulta->FN("bdnomemp").AsString());
}

void TfrConsultaExportacaoHomologNet::tvConsultaChange(TObject*, TTreeNode* node) {
    // Cleared before anything else, so a company or competence node shows an empty panel and an
    // employee never shows what is left of the previous one.
    pLimpaDados();
    if (node == nullptr || node->Text() == kNenhum) return;
    const int empresa = CodigoDoNo(*Ancestral(node, 0));
    TSQLMGRHandle consulta = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    const auto abre = [&](const SqlCommand& sql) { consulta->CommandText(sql.sql, CommandMode::Open, sql.params); };
    // A node that already has children is not queried again, so going back to it keeps the tree as
    // it is. One whose query returned no rows stays childless and is queried at each selection.
    if (node->Level() == 0 && !node->HasChildren()) {
        abre(TKPXF_EMP_THOMOLOGNETMGR::GetSQlCarregaReferencia(empresa, Competencia(), CondicaoColaborador(), 0));
        TTreeNode* primeiro = nullptr;
        for (consulta->First(); !consulta->Eof(); consulta->Next()) {
            TTreeNode* filho = tvConsulta->Items().AddChild(node, TReferencia_VEK(consulta->FN("bdrefrescisao").AsInteger()).GetParseToStr(FmtMonthYear));
            if (primeiro == nullptr) primeiro = filho;
        }
        node->Expand();
        if (primeiro != nullptr && !FPriRef) {
            // Set before the selection moves, so that a change event raised by SetSelected already
            // finds it true. Later companies are expanded but the selection stays on them.
            FPriRef = true;
            tvConsulta->SetSelected(primeiro);
        }
    } else if (node->Level() == 1 && !node->HasChildren()) {
        // The competence comes from the node, not from the opening screen's field, which may be
        // empty while the tree lists several.
        abre(TKPXF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(empresa, CompetenciaDoNo(*node), CondicaoColaborador(), 0));
        TTreeNode* primeiro = nullptr;
        for (consulta->First(); !consulta->Eof(); consulta->Next()) {
            TTreeNode* filho = tvConsulta->Items().AddChild(
                node, std::to_string(consulta->FN("bdcodcol").AsInteger()) + " - " + consulta->FN("bdnomcol").AsString());
            if (primeiro == nullptr) primeiro = filho;
        }
        node->Expand();
        if (primeiro != nullptr && !FPriCol) {
            FPriCol = true;
            tvConsulta->SetSelected(primeiro);
        }
    } else if (node->Level() == 2) {
        // The level 2 text holds the employee's code, and the company was taken from the root
        // above it.
        MostraDados(empresa, CodigoDoNo(*node));
    }
}

void TfrConsultaExportacaoHomologNet::MostraDados(int empresa, int colaborador) {
    const SqlCommand sql = TKPXF_EMP_THOMOLOGNETMGR::GetSqlDadosColaborador(empresa, colaborador);
    TSQLMGRHandle consulta = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    consulta->CommandText(sql.sql, CommandMode::Open, sql.params);
    // With no row the panel stays as tvConsultaChange left it, blank.
    if (consulta->IsEmpty()) return;
    // Stored codes count from 1 and combo items from 0: code 2 in cbSemana selects item 1, "Não",
    // and a stored 0 gives -1, no selection. The index is returned so that `media` can decide on
    // it.
    const auto posicao = [&](TComboBox* combo, const char* coluna) {
        combo->SetItemIndex(consulta->FN(coluna).AsInteger() - 1);
        return combo->ItemIndex();
    };
    posicao(cbTipoInscricao, "bdtipinsc");
    const std::string documento = consulta->FN("BDcnpj").AsString();
    // a CNPJ with its mask; a CEI as stored
    edCNPJ->SetText(documento.size() == 14 ? MaskCnpj(documento) : documento);
    posicao(cbSemana, "bdSEMANA");
    posicao(cbSabado, "bdSABADO");
    // A null stays blank instead of appearing as a notice of 0 days; otherwise only the whole part
    // is shown, 30.00 as "30".
    edAviso->SetText(consulta->FN("bdAVISO").IsNull() ? std::string() : std::to_string(consulta->FN("bdAVISO").AsCurrency().IntegerPart()));
    // Selects the combos and goes on to the quantities only when they apply. Base 2 and type 1
    // give indexes 1 and 0, so both numbers appear; base 1 gives index 0 and returns at once,
    // leaving the type combo and the numbers blank.
    const auto media = [&](TGrupoMedia& g, const char* base, const char* tipo, const char* qtde, const char* maiores) {
        if (posicao(g.base, base) != 1) return;  // "Convencionado" only
        if (g.tipo != nullptr && posicao(g.tipo, tipo) != 0) return;  // "Últimos meses" only
        g.qtde->SetText(consulta->FN(qtde).AsString());
        g.maiores->SetText(consulta->FN(maiores).AsString());
    };
    media(Ferias, "BDCLTFER", "BDTIPOFER", "BDQTDFER", "BDMAIORFER");
    media(Decimo, "BDCLT13", "BDTIPO13", "BDQTD13", "BDMAIOR13");
    // The notice has no type combo, so the null column name is never read: the test on g.tipo
    // comes first.
    media(Aviso, "BDCLTAV", nullptr, "BDQTDAV", "BDMAIORAV");
}

// Each data field of the panel has to be in these two lists, since MostraDados may leave some
// untouched and the last employee's value would remain. Aviso.tipo is absent because it is null.
void TfrConsultaExportacaoHomologNet::pLimpaDados() {
    for (TComboBox* combo : {cbTipoInscricao, cbSemana, cbSabado, Ferias.base, Ferias.tipo, Decimo.base, Decimo.tipo, Aviso.base})
        combo->SetItemIndex(-1);
    for (TEdit* edit : {edCNPJ, edAviso, Ferias.qtde, Ferias.maiores, Decimo.qtde, Decimo.maiores, Aviso.qtde, Aviso.maiores})
        edit->Clear();
}

void TfrConsultaExportacaoHomologNet::spOKClick(TObject*) { Close(); }

}  // namespace pm
