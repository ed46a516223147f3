/*
 * Looks a typed code up in a configured table and keeps its description, narrowing the lookup by
 * the codes typed in the master edits. DoExit is where the checks happen: a single code goes
 * through AtualizaDescricao, a list or range through ConfereSelecao, and a refusal marks the edit
 * inconsistent, warns and aborts before the base class handles the exit. SetPesquisa must have
 * named the table for any lookup to take place; without it the queries are skipped and typed codes
 * are not checked against storage.
 */
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

#include <algorithm>

#include "platform/db/DbContext.h"
#include "platform/db/TableInfo.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TfrSelecaoCodigos.h"

namespace pm {

TEdit_Codigo_Search_VEK::TEdit_Codigo_Search_VEK(TComponent* owner) : TEdit_Codigo_Padrao(owner) {}

void TEdit_Codigo_Search_VEK::SetPesquisaEmpresas() {
    SetPesquisa("VW_TEMPRESAS_REF", "BDCODEMP", "BDNOMEMP");
    SetConsulta("TfrConsultaEmpresas");
    SetMaxLength(6);
}

void TEdit_Codigo_Search_VEK::SetPesquisaSocios() {
    SetPesquisa("VW_EMPRESAS_TSOC_REF", "BDCODSOC", "BDNOMSOC");
    SetMaxLength(6);
}

void TEdit_Codigo_Search_VEK::SetPesquisa(std::string tabela, std::string colunaCodigo, std::string colunaDescricao) {
    // The three names are later joined into SQL text, where a bound parameter cannot stand for an
    // identifier, so they pass through CheckedIdentifier before being kept.
    tabela_ = CheckedIdentifier(tabela);
    colunaCodigo_ = CheckedIdentifier(colunaCodigo);
    colunaDescricao_ = CheckedIdentifier(colunaDescricao);
}

std::string TEdit_Codigo_Search_VEK::ColunaRetorno() const {
    std::string coluna = TEdit_Codigo_Padrao::ColunaRetorno();
    return coluna.empty() ? colunaCodigo_ : coluna;
}

void TEdit_Codigo_Search_VEK::SetDescricao(std::string descricao) {
    descricao_ = std::move(descricao);
}

Filter TEdit_Codigo_Search_VEK::GetSQLEditsMaster() const {
    Filter filter;
    for (TEdit_Codigo_Padrao* master : MasterEdits()) {
        const auto* search = dynamic_cast<const TEdit_Codigo_Search_VEK*>(master);
        // A master that is no search edit or holds no single code is passed over, which widens the
        // lookup instead of failing it. A master holding a selection such as 1;3 therefore adds no
        // condition.
        if (search == nullptr || search->CampoFiltro().empty() || !search->ValorInformado()) continue;
        filter.Where(search->CampoFiltro(), search->ValorInteger());
    }
    return filter;
}

bool TEdit_Codigo_Search_VEK::AtualizaDescricao() {
    if (tabela_.empty()) return false;
    if (!ValorInformado()) {
        SetDescricao({});
        return false;
    }
    DbContext& db = HostOf(*this).Servico<DbContext>("ler a descrição de " + Name());
    const TableInfo& table = db.Schema().Table(tabela_);
    Filter filter = GetSQLEditsMaster();
    // The edit's own code joins the masters' conditions, so a code stored only under another
    // master value counts as not found.
    filter.Where(colunaCodigo_, ValorInteger());
    const Filter::Sql where = filter.Render(table);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select first 1 " + colunaDescricao_ + " from " + tabela_ + " where " + where.text, CommandMode::Open,
                     where.params);
    const bool found = !sql->IsEmpty();
    SetDescricao(found ? sql->FN(colunaDescricao_).AsString() : std::string());
    return found;
}

void TEdit_Codigo_Search_VEK::SetMultiSelecao(bool multi) {
    // Asking for the current mode must change nothing: a second switch to several codes would save
    // the widened length and left alignment over the single-code settings kept in simples_.
    if (multi == multiSelecao_) return;
    multiSelecao_ = multi;
    if (multi) {
        simples_ = Simples{MaxLength(), Alignment(), Hint()};
        SetMaxLength(200);
        SetAlignment(TAlignment::taLeftJustify);
        if (Hint().empty()) SetHint("|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    } else if (simples_) {
        SetMaxLength(simples_->maxLength);
        SetAlignment(simples_->alignment);
        SetHint(simples_->hint);
        simples_.reset();
    }
}

bool TEdit_Codigo_Search_VEK::AcceptChar(char32_t ch) const {
    return TEdit_Codigo_Padrao::AcceptChar(ch) || (multiSelecao_ && (ch == U';' || ch == U'-'));
}

TSelecaoCodigos TEdit_Codigo_Search_VEK::Selecao() const {
    // A plain number is taken as a selection of one in both modes; only other text is parsed, and
    // text that does not parse gives the empty selection.
    if (ValorInformado()) return TSelecaoCodigos::De({ValorInteger()});
    if (!multiSelecao_) return {};
    return TSelecaoCodigos::Le(Valor()).value_or(TSelecaoCodigos{});
}

SqlCommand TEdit_Codigo_Search_VEK::GetSQLMultiSelectString(std::string_view coluna) const {
    return Selecao().Condicao(coluna);
}

std::vector<std::pair<int64_t, std::string>> TEdit_Codigo_Search_VEK::CodigosCadastrados() const {
    std::vector<std::pair<int64_t, std::string>> codigos;
    if (tabela_.empty()) return codigos;
    DbContext& db = HostOf(*this).Servico<DbContext>("listar os códigos de " + Name());
    const Filter::Sql where = GetSQLEditsMaster().Render(db.Schema().Table(tabela_));
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select distinct " + colunaCodigo_ + " C, " + colunaDescricao_ + " D from " + tabela_ +
                         (where.text.empty() ? std::string() : " where " + where.text) + " order by 1",
                     CommandMode::Open, where.params);
    for (sql->First(); !sql->Eof(); sql->Next()) {
        // The distinct applies to code and description together, so a code with two descriptions
        // comes as two rows, adjacent because of the order by. Rows 5 A, 5 B, 7 C give 5 A and 7
        // C.
        if (!codigos.empty() && codigos.back().first == sql->FN("C").AsInteger()) continue;
        codigos.emplace_back(sql->FN("C").AsInteger(), sql->FN("D").IsNull() ? std::string() : sql->FN("D").AsString());
    }
    return codigos;
}

std::vector<int> TEdit_Codigo_Search_VEK::SelecaoCadastrada() const {
    const TSelecaoCodigos selecao = Selecao();
    std::vector<int> codigos;
    // An empty selection has an empty condition, which would leave the where clause below with
    // nothing after it.
    if (selecao.Vazia() || tabela_.empty()) return codigos;
    const SqlCommand condicao = selecao.Condicao(colunaCodigo_);
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(HostOf(*this).Servico<DbContext>("ler os códigos de " + Name()));
    sql->CommandText("select distinct " + colunaCodigo_ + " C from " + tabela_ + " where " + condicao.sql + " order by 1",
                     CommandMode::Open, condicao.params);
    for (sql->First(); !sql->Eof(); sql->Next()) codigos.push_back(sql->FN("C").AsInteger());
    return codigos;
}

void TEdit_Codigo_Search_VEK::AbreSelecao() { TfrSelecaoCodigos::Seleciona(*this); }

bool TEdit_Codigo_Search_VEK::HandleKey(uint16_t key, TShiftState shift) {
    // In multi-selection mode F11 is reported as handled with any modifier, though only F11 alone
    // and the Ctrl combinations do something. A read-only edit leaves the key to the base class.
    if (multiSelecao_ && key == VK_F11 && !ReadOnly()) {
        if (shift.Contains(ssCtrl)) {
            Clear();
        } else if (shift.Empty()) {
            AbreSelecao();
        }
        return true;
    }
    return TEdit_Codigo_Padrao::HandleKey(key, shift);
}

// Several codes typed: each code alone must be stored, each range hold one stored code.
void TEdit_Codigo_Search_VEK::ConfereSelecao() {
    const std::optional<TSelecaoCodigos> selecao = TSelecaoCodigos::Le(Valor());
    std::string recusa;
    if (!selecao) {
        recusa = "Seleção inválida: informe códigos separados por \";\" e faixas com \"-\" (1;3;5-8).";
    } else if (!tabela_.empty() && validaCodigo_) {
        const auto cadastrados = CodigosCadastrados();
        for (const TSelecaoCodigos::Faixa& f : selecao->faixas) {
            // Both ends of the range count. With 3 and 7 stored, 5-8 passes because of 7, and 5-6
            // is refused; a single code is a range whose ends are equal.
            const bool algum = std::any_of(cadastrados.begin(), cadastrados.end(),
                                           [&f](const auto& c) { return f.de <= c.first && c.first <= f.ate; });
            if (algum) continue;
            recusa = f.de == f.ate ? "Código " + std::to_string(f.de) + " não cadastrado!"
                                   : "Nenhum código cadastrado de " + std::to_string(f.de) + " a " + std::to_string(f.ate) + "!";
            // Only the first range that fails is reported.
            break;
        }
    }
    if (!recusa.empty()) {
        SetInconsistente(true);
        DlgWarOk(this, recusa);
        Abort();
    }
    // The selection is present at this point: a text that did not parse has set recusa, and Abort
    // has thrown.
    SetDescricao("Códigos " + selecao->Texto());
}

void TEdit_Codigo_Search_VEK::DoExit() {
    // The two checks exclude each other, as one needs ValorInformado to be false and the other
    // true. Both are skipped when the edit is left upwards, so the person can go back without
    // correcting the code.
    if (!GetExitAcima() && multiSelecao_ && !Valor().empty() && !ValorInformado()) ConfereSelecao();
    if (!GetExitAcima() && !tabela_.empty() && ValorInformado()) {
        // A value is known to be present, so false can only mean that the code is not stored. With
        // validation off the description is still read, but a new code passes.
        if (!AtualizaDescricao() && validaCodigo_) {
            SetInconsistente(true);
            DlgWarOk(this, "Código não cadastrado!");
            Abort();
        }
    }
    TEdit_Codigo_Padrao::DoExit();
}

void TEdit_Codigo_Search_VEK::TextChanged() {
    // A description belongs to the code it was read for.
    if (!descricao_.empty()) SetDescricao({});
    TEdit_Codigo_Padrao::TextChanged();
}

}  // namespace pm
