/*
 * Builds and runs the pay item entry screen of any entity from a descriptor, which gives the keys,
 * columns, formulas and messages. The constructor creates the edits and binds each to its column,
 * and FormCreate then joins the container to the manager. On saving, ChavesAvisadas checks the
 * named keys first, and the container later calls ContainerValidateOK for dates, formulas and
 * duplicates. A descriptor whose start date is in the key also makes the first data field entered
 * look up the existing record.
 */
#include "frame/verbas/TfrLancVerbasEntidade.h"

#include "frame/verbas/BloqueiaSelecaoVerbaeConsignado.h"
#include "frame/verbas/ValidadeVerba.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

// The descriptor is kept by address and read in nearly every method, so it must outlive the
// screen.
TfrLancVerbasEntidade::TfrLancVerbasEntidade(TComponent* owner, const TDescritorVerbas& descritor)
    : TfrCadastro_Padrao_VEK(owner), descritor_(&descritor) {
    const TDescritorVerbas& d = descritor;
    SetCaption(d.caption);
    Container = Add<TFieldsContainerFolha>("Container");
    TLabel* label = nullptr;
    for (const TChaveEntidade& c : d.chaves) {
        TEdit_Codigo_Search_VEK* edit = nullptr;
        // Campo creates the edit and hands it back through the pointer, which is why the settings
        // follow it.
        Campo(*Container, c.coluna, label, c.legenda, edit, c.edit).SetChave();
        edit->SetPesquisa(c.tabela, c.coluna, c.descricao);
        edit->SetMaxLength(c.digitos);
        edit->SetAceitaZero(c.aceitaZero);
        // Each key is searched under the one before it, so the descriptor's order of keys is also
        // their hierarchy.
        if (!edChaves.empty()) edit->SetMasterEdit(edChaves.back());
        edChaves.push_back(edit);
    }
    if (edChaves.size() > 1) {
        edChaves.front()->SetConsulta(d.chaves.front().consultaCadastro);
        // Typing or clearing the first key must at once enable or disable the second.
        edChaves.front()->OnChange = [this](TObject*) { StatusChaves(); };
    }
    if (d.sequencia) {
        // The contributor's rows are numbered: a new row takes the next number.
        Campo(*Container, "BDCHAVE", label, "Chave:", edChave, "edChave").SetChave().SetNovoCodigo();
        edChave->SetMasterEdit(edChaves.back());
        edChave->SetMaxLength(6);
    }
    // The pay item belongs to the key only together with the start date; in the other screens it
    // is plain data, though still required.
    Campo(*Container, "BDCODVER", label, "* Verba:", edCodVer, "edCodVer").SetChave(d.DataNaChave()).SetObrigatorio();
    edCodVer->OnExit = Method(this, &TfrLancVerbasEntidade::edCodVerExit);  // before the container's lookup

    // The start of a verba sim is typed whole; elsewhere a part left empty is 0, as the end's.
    const bool chaveData = d.DataNaChave();
    // False only for a verba sim with its start in the key: there an empty part is not read as 0
    // and a typed 0 is refused. The other combinations accept both.
    const bool inicioVazio = !(d.Sim() && chaveData);
    // Binds one day, month or year edit. The edit is taken by reference to the member pointer, so
    // the member is set once the call returns.
    auto parte = [&](const std::string& coluna, std::string_view legenda, TEdit_Codigo_Padrao*& edit,
                     std::string_view nome, int digitos, bool chave, bool zeroVazio) {
        Campo(*Container, coluna, label, legenda, edit, nome).SetChave(chave).SetZeroVazio(zeroVazio);
        edit->SetMaxLength(digitos);
        edit->SetAceitaZero(zeroVazio);
    };
    parte(d.colDiaIni, "Dia inicial:", edDiaInicial, "edDiaInicial", 2, chaveData, inicioVazio);
    parte(d.colMesIni, "Mês inicial:", edMesInicial, "edMesInicial", 2, chaveData, inicioVazio);
    parte(d.colAnoIni, "Ano inicial:", edAnoInicial, "edAnoInicial", 4, chaveData, inicioVazio);
    parte(d.colDiaFim, "Dia final:", edDiaFinal, "edDiaFinal", 2, false, true);
    parte(d.colMesFim, "Mês final:", edMesFinal, "edMesFinal", 2, false, true);
    parte(d.colAnoFim, "Ano final:", edAnoFinal, "edAnoFinal", 4, false, true);

    std::vector<TWinControl*> dados{edDiaFinal, edMesFinal, edAnoFinal};
    // A start that is part of the key is left out: entering it must not trigger the lookup while
    // the key is still being typed.
    if (!chaveData) dados.insert(dados.begin(), {edDiaInicial, edMesInicial, edAnoInicial});
    if (d.Sim()) {
        Campo(*Container, d.colFormulaRefAux, label, "Fórmula referência auxiliar:", edFormulaReferenciaAux,
              d.editFormulaRefAux);
        Campo(*Container, d.colFormulaRef, label, "Fórmula referência:", edFormulaReferencia, "edFormulaReferencia");
        Campo(*Container, d.colFormulaVal, label, "Fórmula valor:", edFormulaValor, "edFormulaValor");
        for (TEdit* formula : {edFormulaReferenciaAux, edFormulaReferencia, edFormulaValor}) {
            formula->SetMaxLength(d.tamanhoFormula);
            dados.push_back(formula);
        }
    } else {
        // The two check boxes depend on colFerias alone, so a descriptor that names it must name
        // col13 too.
        if (!d.colFerias.empty()) {
            Campo(*Container, d.colFerias, label, "", ckFerias, "ckFerias");
            ckFerias->SetCaption("Não considerar a verba para férias");
            Campo(*Container, d.col13, label, "", ck13, "ck13");
            ck13->SetCaption(d.caption13);
            dados.push_back(ckFerias);
            dados.push_back(ck13);
        }
        Campo(*Container, d.colCondicao, label, "Condição:", edCondicao, "edCondicao");
        edCondicao->SetMaxLength(5000);
        dados.push_back(edCondicao);
    }
    // Whichever data field is entered first looks up the record of the key just typed.
    for (TWinControl* dado : dados) dado->OnEnter = Method(this, &TfrLancVerbasEntidade::VerificaStateDAO);

    // A descriptor without a copy dialog gets no button.
    if (!d.copia.empty()) {
        spCopiar = Add<TSpeedButton>("spCopiar", tbPadrao);
        spCopiar->SetCaption("Copiar verbas");
        spCopiar->SetHint("Copiar as verbas sim para outro cadastro");
        spCopiar->OnClick = Method(this, &TfrLancVerbasEntidade::spCopiarClick);
    }
    Container->OnValidateOK = Method(this, &TfrLancVerbasEntidade::ContainerValidateOK);
    // The keys the screen names itself are told before the base finds nothing to save.
    spOK->OnClick = [this, salva = spOK->OnClick](TObject* sender) {
        // salva holds the handler that was set before this one, taken before the assignment
        // replaces it. It runs only when no key was reported missing.
        if (ChavesAvisadas() && salva) salva(sender);
    };
}

void TfrLancVerbasEntidade::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    dao_ = Possui(TVerbasEntidadeMGR::CreateMgr(Servico<DbContext>(), this, true, *descritor_));
    SetFieldsContainer(*dao_, *Container);
    // The search is tied to the last part of the key: the row number where rows are numbered,
    // otherwise the last entity key.
    Container->SetSearchWithOwner(descritor_->consulta, edChave != nullptr ? edChave : edChaves.back());
    StatusChaves();
}

void TfrLancVerbasEntidade::SetListaObj(const TListaObj& lista) {
    TfrCadastro_Padrao_VEK::SetListaObj(lista);
    // The opener's entity edits, in key order: each one holding a code fills its key.
    if (lista.Count() != static_cast<int>(edChaves.size())) return;
    // Runs from the outer key inwards, so a company is in place before its employee's description
    // is looked up.
    for (size_t i = 0; i < edChaves.size(); ++i) {
        const auto* origem = lista.As<TEdit_Codigo_Padrao>(static_cast<int>(i));
        if (origem == nullptr || !origem->ValorInformado()) continue;
        edChaves[i]->SetText(origem->Valor());
        edChaves[i]->AtualizaDescricao();
    }
    // The second key is enabled or not by what the opener has just filled in.
    StatusChaves();
}

// An employee belongs to a company: typed only once the company is.
void TfrLancVerbasEntidade::StatusChaves() {
    if (edChaves.size() < 2 || !descritor_->segundaChaveDependente) return;
    edChaves[1]->SetEnabled(edChaves[0]->ValorInformado());
    // The label is found by name, "lb" plus the edit's name without its first two letters, so
    // renaming either one would leave the label out of step.
    if (auto* lb = dynamic_cast<TControl*>(FindComponent("lb" + edChaves[1]->Name().substr(2))))
        lb->SetEnabled(edChaves[1]->Enabled());
}

void TfrLancVerbasEntidade::VerificaStateDAO(TObject*) {
    // Looks up only while no record is loaded and the whole key is filled, so moving between data
    // fields does not reload over what was typed.
    if (Container->Estado() == TEstadoRegistro::Vazio && Container->ChavesInformadas() && descritor_->DataNaChave())
        Container->Localiza();
}

void TfrLancVerbasEntidade::edCodVerExit(TObject*) {
    // Nothing is checked when the edit reports GetExitAcima, when the descriptor does not block
    // these items or when no code was typed.
    if (edCodVer->GetExitAcima() || !descritor_->bloqueiaConsignado || !edCodVer->ValorInformado()) return;
    if (!VerbaBloqueadaParaSelecao(Servico<DbContext>(), edCodVer->ValorInteger())) return;
    edCodVer->Clear();
    edCodVer->SetFocus();
    // The refused code is cleared and focused first, because Abort ends the exit here and keeps
    // what follows it from running on the cleared edit.
    Abort();
}

// Tells the first key still at 0, in the descriptor's order, and focuses it. False stops the save.
bool TfrLancVerbasEntidade::ChavesAvisadas() {
    for (const auto& [nome, mensagem] : descritor_->chavesAvisadas) {
        auto* edit = dynamic_cast<TEdit_Codigo_Padrao*>(FindComponent(nome));
        // A name that finds no code edit on this screen is skipped, not reported.
        if (edit == nullptr || edit->ValorInteger() != 0) continue;
        if (edit->CanFocus()) edit->SetFocus();
        DlgInfOk(this, mensagem);
        return false;
    }
    return true;
}

void TfrLancVerbasEntidade::ContainerValidateOK(TObject*, bool& inconsistente) {
    // The order matters: each check shows its own message and the first failure ends the chain, so
    // the person gets one message at a time and the database is asked only when dates and formulas
    // hold.
    inconsistente = !ValidadeValida() || !FormulasValidas() || DuplicadaNoAutonomo();
}

bool TfrLancVerbasEntidade::ValidadeValida() {
    std::string mensagem;
    // Gives the edit at fault, with its message in mensagem, or nullptr when the period holds.
    TEdit_Codigo_Padrao* falha = FalhaValidade({edDiaInicial, edMesInicial, edAnoInicial, "inicial"},
                                               {edDiaFinal, edMesFinal, edAnoFinal, "final"}, mensagem);
    if (falha == nullptr) return true;
    DlgWarOk(this, mensagem);
    if (falha->CanFocus()) falha->SetFocus();
    return false;
}

bool TfrLancVerbasEntidade::FormulasValidas() {
    struct Formula {
        TEdit* edit;
        TTipoFormula tipo;
    };
    std::vector<Formula> formulas;
    // A verba sim has three formulas and the other screens only the condition; the edits of the
    // other branch are not created, so the two lists must not be mixed.
    if (descritor_->Sim())
        formulas = {{edFormulaReferenciaAux, TTipoFormula::ReferenciaAuxiliar},
                    {edFormulaReferencia, TTipoFormula::Referencia},
                    {edFormulaValor, TTipoFormula::Valor}};
    else
        formulas = {{edCondicao, TTipoFormula::Valor}};
    for (const Formula& f : formulas) {
        const std::string_view texto = Trim(f.edit->Text());
        std::string mensagem;
        // An empty formula is accepted without being parsed. The pay item's code, description and
        // formula kind go along as the formula's origin, and the flag marks the condition.
        if (texto.empty() || FormulaValida(texto, {edCodVer->ValorInteger(), edCodVer->Descricao(), f.tipo},
                                           f.edit == edCondicao, mensagem))
            continue;
        DlgWarOk(this, mensagem);
        if (f.edit->CanFocus()) f.edit->SetFocus();
        return false;
    }
    return true;
}

// The contributors' rows are keyed by number: the screen keeps one verba from starting twice.
bool TfrLancVerbasEntidade::DuplicadaNoAutonomo() {
    if (!descritor_->sequencia) return false;
    const TDescritorVerbas& d = *descritor_;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    // Table and column names come from the descriptor, the values go as parameters. The last
    // condition leaves out the row being edited: saving row 3 again finds nothing, while a row 4
    // with the same item and start finds row 3 and is refused.
    sql->CommandText("select first 1 BDCHAVE from " + d.tabela + " where BDCODTER = ? and BDCODVER = ? and " +
                         d.colDiaIni + " = ? and " + d.colMesIni + " = ? and " + d.colAnoIni + " = ? and BDCHAVE <> ?",
                     CommandMode::Open,
                     {edChaves.front()->ValorInteger(), edCodVer->ValorInteger(), edDiaInicial->ValorInteger(),
                      edMesInicial->ValorInteger(), edAnoInicial->ValorInteger(), edChave->ValorInteger()});
    if (sql->IsEmpty()) return false;
    // The message names the row found, so it is built while the query is still open on it.
    DlgWarOk(this, "A verba " + edCodVer->Valor() +
                       " já está lançada para este autônomo com a mesma data inicial (chave " +
                       sql->FN("BDCHAVE").AsString() + "): o lançamento não foi gravado.");
    if (edCodVer->CanFocus()) edCodVer->SetFocus();
    return true;
}

void TfrLancVerbasEntidade::spCopiarClick(TObject*) {
    TListaObj lista;
    // The edits go in key order, since the copy dialog matches them to its origin edits by
    // position and ignores a list of another length.
    for (TEdit_Codigo_Search_VEK* edit : edChaves) lista.Add(TListaItem(edit));
    TPackages_Padrao_VEK::CarregaFormParamsObj(descritor_->copia, this, lista);
}

}  // namespace pm
