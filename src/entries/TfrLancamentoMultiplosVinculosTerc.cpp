/*
 * Runs the screen where a self-employed contributor's income from other links is entered for a
 * range of competences. The constructor builds the fields and hands them to the base form through
 * Liga; the overrides below then supply what differs for this kind of contributor: defaults,
 * checks, queries and values set at save time. FormCreate makes two managers: entradas_ backs the
 * field container, and auxiliar_ answers the side queries on occurrence, ceiling, duplicates and
 * calculated services. Both pointers are null until FormCreate has run, and the queries use them
 * unchecked, so it has to come first.
 */
#include "entries/TfrLancamentoMultiplosVinculosTerc.h"

#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/ui/Dialogs.h"

namespace pm {

TfrLancamentoMultiplosVinculosTerc::TfrLancamentoMultiplosVinculosTerc(TComponent* owner)
    : TfrLancamentoMultiplosVinculosPadrao(owner) {
    SetCaption("Lançamento mensal para múltiplos vínculos (autônomo)");

    fcMultVincTerc = Add<TFieldsContainerFolha>("fcMultVincTerc");
    // The company may stay empty or 0: the entry then holds for every company (BDIDEMP 0, BDCODEMP
    // empty, which the save writes).
    Campo(*fcMultVincTerc, "BDIDEMP", lbCODEMP, "Empresa:", edCODEMP, "edCODEMP").SetChave().SetZeroVazio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetAceitaVazio(true);
    edCODEMP->SetAceitaZero(true);
    // No control is tied to this column. It starts as null, and AplicaNulosProprios later sets it
    // from the company field.
    fcMultVincTerc->Add("BDCODEMP", nullptr).SetValorFixo(DbValue());
    Campo(*fcMultVincTerc, "BDCODTER", lbCODTER, "* Terceiro:", edCODTER, "edCODTER").SetChave().SetObrigatorio();
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    edCODTER->OnExit = Method(this, &TfrLancamentoMultiplosVinculosTerc::edCODTERExit);
    Campo(*fcMultVincTerc, "BDCODMV", lbCODMV, "Código:", edCODMV, "edCODMV").SetChave().SetNovoCodigo();
    edCODMV->SetMaxLength(4);
    Campo(*fcMultVincTerc, "BDREFTERC", lbREFTERC, "* Competência inicial:", edREFTERC, "edREFTERC")
        .SetObrigatorio()
        .SetCompetencia();
    Campo(*fcMultVincTerc, "BDREFTERCFIM", lbREFTERCFIM, "Competência final:", edREFTERCFIM, "edREFTERCFIM").SetCompetencia();

    gbResponsavel = Add<TGroupBox>("gbResponsavel");
    gbResponsavel->SetCaption("Responsável pelo recolhimento");
    CriaResponsavel(*fcMultVincTerc, gbResponsavel,
                    {TTipoDocumento::Cnpj, TTipoDocumento::Cpf, TTipoDocumento::Cno, TTipoDocumento::Caepf,
                     TTipoDocumento::Processo, TTipoDocumento::Ccp});
    // lbMatrizFilial is created just below; the lambda reads it when the payer field is left, not
    // here.
    edCNPJRESP->OnExit = [this](TObject*) { VerificaMatrizFilial(); };
    lbMatrizFilial = Add<TLabel>("lbMatrizFilial", gbResponsavel);
    lbMatrizFilial->SetCaption("Matriz/filial");
    lbMatrizFilial->SetFontColor(clRed);
    lbMatrizFilial->SetVisible(false);

    gbServicos = Add<TGroupBox>("gbServicos");
    gbServicos->SetCaption("Serviços");
    Campo(*fcMultVincTerc, "BDBASEINSSNTER", lbBASEINSSNTER, "Base INSS:", edBASEINSSNTER, "edBASEINSSNTER", gbServicos);
    Campo(*fcMultVincTerc, "BDVALORINSSNTER", lbVALORINSSNTER, "Valor INSS:", edVALORINSSNTER, "edVALORINSSNTER", gbServicos);
    Campo(*fcMultVincTerc, "BDBASEIRRFNTER", lbBASEIRRFNTER, "Base IRRF:", edBASEIRRFNTER, "edBASEIRRFNTER", gbServicos);
    Campo(*fcMultVincTerc, "BDVALORIRRFNTER", lbVALORIRRFNTER, "Valor IRRF:", edVALORIRRFNTER, "edVALORIRRFNTER", gbServicos);
    for (auto* edit : {edBASEINSSNTER, edVALORINSSNTER, edBASEIRRFNTER, edVALORIRRFNTER}) Dinheiro(*edit);

    CriaCamposVinculo(*fcMultVincTerc);
    // The controls named here must already exist: the header leaves their pointers uninitialised
    // and the Campo calls above fill them, so this call stays after them.
    Liga(Campos{.container = fcMultVincTerc,
                .empresa = edCODEMP,
                .trabalhador = edCODTER,
                .codigo = edCODMV,
                .inicial = edREFTERC,
                .final = edREFTERCFIM,
                .lbBaseInss = lbBASEINSSNTER,
                .baseInss = edBASEINSSNTER,
                .lbValorInss = lbVALORINSSNTER,
                .valorInss = edVALORINSSNTER});
}

void TfrLancamentoMultiplosVinculosTerc::FormCreate() {
    TfrLancamentoMultiplosVinculosPadrao::FormCreate();
    DbContext& db = Servico<DbContext>();
    entradas_ = Possui(TTerc_MVincMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*entradas_, *fcMultVincTerc);
    fcMultVincTerc->SetSearchWithOwner("TfrConsultaMultiplosVinculosTerc", edCODMV);
    // Kept apart from entradas_, which is the manager bound to the container, so that side queries
    // go through an object of their own.
    auxiliar_ = Possui(TTerc_MVincMGR::CreateMgr(db, this, false));
}

void TfrLancamentoMultiplosVinculosTerc::FormShow() {
    TfrLancamentoMultiplosVinculosPadrao::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

void TfrLancamentoMultiplosVinculosTerc::AdicionaGerenciador(TListaObj& lista) {
    lista.Add(std::make_shared<TObjetoNaLista<TTerc_MVincMGR>>(*entradas_));
}

void TfrLancamentoMultiplosVinculosTerc::edCODTERExit(TObject*) {
    // A contributor chosen before any entry of his is open starts from a clean payer and values; an
    // entry already open keeps what it holds until the keys give another one.
    if (edCODTER->GetExitAcima() || fcMultVincTerc->Estado() != TEstadoRegistro::Vazio) return;
    edCNPJRESP->SetText("");
    fcMultVincTerc->Campo("BDCATEGORIAESOCIAL")->Carrega(DbValue(int64_t{kCategoriaAutonomo}));
    for (auto* edit : {edBASEINSSNTER, edVALORINSSNTER, edBASEIRRFNTER, edVALORIRRFNTER}) edit->SetValor(Currency());
    // The payer was cleared by code, which does not run its OnExit, so the label is brought up to
    // date here.
    VerificaMatrizFilial();
}

void TfrLancamentoMultiplosVinculosTerc::AoIniciar() {
    // A new entry is of a self-employed link unless told otherwise.
    fcMultVincTerc->Campo("BDCATEGORIAESOCIAL")->Carrega(DbValue(int64_t{kCategoriaAutonomo}));
}

// The label is no stored field: it is worked out again for the entry just loaded, or it would
// still speak of the previous one.
void TfrLancamentoMultiplosVinculosTerc::AoCarregar() { VerificaMatrizFilial(); }

void TfrLancamentoMultiplosVinculosTerc::VerificaMatrizFilial() {
    // Hidden first, so that each early return below leaves it hidden.
    lbMatrizFilial->SetVisible(false);
    const int empresa = Codigo(*edCODEMP);
    if (empresa <= 0) return;
    const std::string digitos = CNPJDaEmpresa(empresa);
    // The comparison makes sense between two CNPJs alone: the company's number must have 14 digits
    // and the payer's document must be of the CNPJ type.
    if (digitos.size() != 14 || edCNPJRESP->Tipo() != TTipoDocumento::Cnpj) return;
    // The CNPJ's root (its first eight digits, "99.999.999" as shown) is the company's: its head
    // office or one of its branches.
    const std::string raiz = MaskCnpj(digitos).substr(0, 10);
    // For a company shown as 12.345.678/0001-…, the root is "12.345.678"; a payer
    // 12.345.678/0002-… shows the label and 12.345.679/0001-… does not. The size test passes over
    // a number still being typed.
    if (edCNPJRESP->Text().size() >= 10 && edCNPJRESP->Text().substr(0, 10) == raiz) lbMatrizFilial->SetVisible(true);
}

// Without a contributor there is nothing to look up, and nullopt says so; otherwise the lookup
// goes up to the initial competence.
std::optional<int> TfrLancamentoMultiplosVinculosTerc::Ocorrencia() {
    if (!edCODTER->ValorInformado()) return std::nullopt;
    return auxiliar_->OcorrenciaAte(edCODTER->ValorInteger(), Inicial());
}

Currency TfrLancamentoMultiplosVinculosTerc::GetBaseTeto(int empresa, int competencia) {
    return auxiliar_->GetBaseTeto(empresa, competencia);
}

// Returns the control to go back to when the entry clashes with an existing one, or nullptr when
// there is no objection.
TWinControl* TfrLancamentoMultiplosVinculosTerc::ValidaCategoria() {
    // Runs for new entries alone, and once category, contributor and initial competence are all
    // given, since the search below takes them as its keys.
    if (cbCATEGORIAESOCIAL->ItemIndex() < 0 || fcMultVincTerc->Estado() != TEstadoRegistro::Inclusao ||
        !edCODTER->ValorInformado() || Inicial() == 0)
        return nullptr;
    const DbValue categoria = fcMultVincTerc->Campo("BDCATEGORIAESOCIAL")->Valor();
    const std::optional<int> empresa = auxiliar_->EmpresaDuplicada(edCODTER->ValorInteger(), Codigo(*edCODEMP),
                                                                   categoria.AsInt32(), Inicial(), edCNPJRESP->Digitos());
    if (!empresa) return nullptr;
    // The search returns the company of the clashing entry: 0 means one that holds for all
    // companies and gets its own message, while a code such as 12 gets the ordinary one.
    DlgWarOk(this, *empresa == 0 ? kMsgDuplicadoTodas : kMsgDuplicado);
    Foca(edCODMV);
    return edCODMV;
}

void TfrLancamentoMultiplosVinculosTerc::AplicaNulosProprios() {
    // The entry of every company has no company code.
    const int empresa = Codigo(*edCODEMP);
    // Company 12 is written as 12; an empty or 0 company becomes null. It is set again either way,
    // so a code fixed by an earlier save does not linger.
    fcMultVincTerc->Campo("BDCODEMP")->SetValorFixo(empresa > 0 ? DbValue(int64_t{empresa}) : DbValue());
}

bool TfrLancamentoMultiplosVinculosTerc::ConsultaMVAut() {
    const int terceiro = Codigo(*edCODTER);
    const int inicial = Inicial();
    // The query runs only when contributor and initial competence are both positive; otherwise the
    // answer is false without a search.
    return terceiro > 0 && inicial > 0 && MVAut().Select_Terc(terceiro, inicial, Final());
}

void TfrLancamentoMultiplosVinculosTerc::AposGravar() {
    // The services already calculated in the competence took the other links as they were.
    if (auxiliar_->TemCalculoServicos(Codigo(*edCODTER), Inicial(), Codigo(*edCODEMP))) DlgInfOk(this, kMsgRecalcular);
}

}  // namespace pm
