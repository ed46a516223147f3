#include "termination/TfrCadConfiguracaoRescisaoMTE.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/staff/managers/ConfiguracaoRescisaoMTEPadrao.h"
#include "platform/staff/managers/TConfigRescisaoMTEMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TUsuarioMGR.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"
#include "termination/TGravaConfiguracaoRescisaoMTE.h"

namespace pm {

namespace {

constexpr const char* kVerbasDoGrupo = "TfrCadVerbasConfigRescisaoMTE";

}  // namespace

TfrCadConfiguracaoRescisaoMTE::TfrCadConfiguracaoRescisaoMTE(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de grupos de verbas para rescisão - MTE");
    fcConfig = Add<TFieldsContainerFolha>("fcConfig");
    fcConfig->SetPrivilegioForm(kDireito);
    Campo(*fcConfig, "BDCHAVECONF", lbChaveConf, "Chave:", edChaveConf, "edChaveConf").SetNovoCodigo();
    edChaveConf->SetMaxLength(4);
    edChaveConf->SetAceitaZero(false);
    // A group's pay items belong to a stored group: the button waits for the key to be resolved.
    edChaveConf->OnEnter = [this](TObject*) { spConfigVerbas->SetEnabled(false); };
    // Left with the key it had, the record stays as loaded: so does the button.
    edChaveConf->OnExit = [this](TObject*) { spConfigVerbas->SetEnabled(edChaveConf->ValorInformado()); };
    Campo(*fcConfig, "BDDESCRICAO", lbDescricao, "* Descrição:", edDescricao, "edDescricao").SetObrigatorio();
    edDescricao->SetMaxLength(70);
    Campo(*fcConfig, "BDCLASSIFICACAO", lbClassificacao, "* Classificação:", edClassificacao, "edClassificacao")
        .SetObrigatorio();
    edClassificacao->SetMaxLength(10);
    edClassificacao->OnExit = Method(this, &TfrCadConfiguracaoRescisaoMTE::edClassificacaoExit);
    // The complement texts are the suite's, kept and consulted by its own screens.
    Campo(*fcConfig, "BDCODCOMPHIST", lbCODCOMPHIST, "Complemento:", edCODCOMPHIST, "edCODCOMPHIST")
        .SetConsulta("TfrConsultaComplementoHist");
    edCODCOMPHIST->SetPesquisa("TCOMPLEMENTO_HIST", "BDCODCOMPHIST", "BDCOMPLEMENTO");
    edCODCOMPHIST->SetMaxLength(4);
    Campo(*fcConfig, "BDIMPZERADO", lbImpZerado, "", ckImpZerado, "ckImpZerado").SetTitulo("Imprimir com valor zerado");
    ckImpZerado->SetCaption("Imprimir com valor zerado");
    lbGrupoPadrao = Add<TLabel>("lbGrupoPadrao");
    lbGrupoPadrao->SetCaption("Grupo padrão");
    lbGrupoPadrao->SetFontBold(true);
    lbGrupoPadrao->SetVisible(false);

    spConfigVerbas = Add<TSpeedButton>("spConfigVerbas", tbPadrao);
    spConfigVerbas->SetCaption("Verbas");
    spConfigVerbas->SetHint("Selecione as verbas válidas para o grupo");
    spConfigVerbas->SetImageName("spSelecionaVerbas");
    spConfigVerbas->SetEnabled(false);
    spConfigVerbas->OnClick = Method(this, &TfrCadConfiguracaoRescisaoMTE::spConfigVerbasClick);
    spRestauraVerbaPadrao = Add<TSpeedButton>("spRestauraVerbaPadrao", tbPadrao);
    spRestauraVerbaPadrao->SetCaption("Restaurar padrão");
    spRestauraVerbaPadrao->SetHint("Restaura as configurações padrões das verbas e modelos de TRCT");
    spRestauraVerbaPadrao->OnClick = Method(this, &TfrCadConfiguracaoRescisaoMTE::spRestauraVerbaPadraoClick);

    fcConfig->AfterLoadFields = [this](TObject*) { AplicaRegistro(); };
    fcConfig->AfterInsert = [this](TObject*) { AplicaRegistro(); };
    fcConfig->OnValidateOK = [this](TObject*, bool& inconsistente) {
        if (!ValidarClassificacao()) inconsistente = true;
    };
    // Refused before the question, as after it for whatever else deletes.
    spExcluir->OnClick = [this](TObject* sender) {
        if (fcConfig->Estado() == TEstadoRegistro::Alteracao && grupos_->GetPADRAO_Bool()) {
            DlgInfOk(this, kPadraoNaoExclui);
            return;
        }
        spExcluirClick(sender);
    };
    fcConfig->BeforeDelete = [this](TObject*) {
        if (!grupos_->GetPADRAO_Bool()) return;
        DlgInfOk(this, kPadraoNaoExclui);
        Abort();
    };
}

void TfrCadConfiguracaoRescisaoMTE::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    grupos_ = Possui(TConfigRescisaoMTEMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*grupos_, *fcConfig);
    fcConfig->SetSearch("TfrConsultaGrupoRescisaoMTE");
}

void TfrCadConfiguracaoRescisaoMTE::AplicaRegistro() {
    const bool carregado = fcConfig->Estado() == TEstadoRegistro::Alteracao;
    const bool fixa = carregado && grupos_->GetFIXA_Bool();
    const bool padrao = carregado && grupos_->GetPADRAO_Bool();
    spConfigVerbas->SetEnabled(edChaveConf->ValorInformado());
    edDescricao->SetEnabled(!fixa);
    lbDescricao->SetEnabled(!fixa);
    for (TControl* c : std::initializer_list<TControl*>{spExcluir, edClassificacao, lbClassificacao}) c->SetEnabled(!padrao);
    // The focus goes on in the order of the fields, past those the group locks.
    lbGrupoPadrao->SetVisible(padrao);
}

bool TfrCadConfiguracaoRescisaoMTE::ValidarClassificacao() {
    const std::string texto(edClassificacao->Text());
    const std::string classificacao(Trim(texto));
    const auto pontos = std::count(texto.begin(), texto.end(), '.');
    if (pontos >= 2) {
        DlgInfOk(this, kSubgrupoDeSubgrupo);
        return false;
    }
    if (classificacao.empty()) return false;  // the required-field check tells
    auto grupo = TConfigRescisaoMTEMGR::CreateMgr(Servico<DbContext>(), this, false);
    // Two groups on one field would print it twice: another group's classification is refused,
    // also when a stored sub-group is changed to it.
    grupo->SelectClassificacao(classificacao);
    if (!grupo->Eof()) {
        const bool novo = fcConfig->Estado() != TEstadoRegistro::Alteracao;
        if (novo || grupo->GetCHAVECONF() != edChaveConf->ValorInteger()) {
            DlgInfOk(this, kJaCadastrado);
            return false;
        }
    }
    if (pontos == 1) {
        grupo->SelectClassificacao(Trim(classificacao.substr(0, classificacao.find('.'))));
        if (grupo->Eof()) {
            DlgInfOk(this, kNaoCadastrado);
            return false;
        }
        if (!grupo->GetINCSUBGRUPO_Bool()) {
            DlgInfOk(this, kNaoAceitaSubgrupo);
            return false;
        }
        return true;
    }
    grupo->SelectClassificacao(classificacao);
    if (grupo->Eof()) {
        DlgInfOk(this, kNaoCadastrado);
        return false;
    }
    return true;
}

void TfrCadConfiguracaoRescisaoMTE::edClassificacaoExit(TObject*) {
    if (edClassificacao->GetExitAcima() || fcConfig->Carregando()) return;
    if (Trim(edClassificacao->Text()).empty()) return;
    if (!ValidarClassificacao()) Abort();
}

void TfrCadConfiguracaoRescisaoMTE::spConfigVerbasClick(TObject*) {
    if (!edChaveConf->ValorInformado()) return;
    TListaObj lista;
    lista.Add(edChaveConf);
    lista.Add(edDescricao);
    lista.Add(edClassificacao);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kVerbasDoGrupo, edChaveConf, lista);
}

void TfrCadConfiguracaoRescisaoMTE::spRestauraVerbaPadraoClick(TObject*) {
    if (DlgConfSimNao(this, kPerguntaRestaura) != mrYes) return;
    // Never a password of the program's own: a user who holds the right confirms, and is named.
    const std::optional<TUsuario> confirmou = TUsuarioMGR::ShowSegurancaSoVek(*this, "", kDireito, TPrivilegio::Exclusao);
    if (!confirmou) return;
    auto* status = Create<TfrStatusProcesso>(this);
    struct Fecha {
        TfrCadastro_Padrao_VEK* tela;
        TfrStatusProcesso* status;
        ~Fecha() {
            status->Finaliza();
            tela->DestroyComponent(status);
        }
    } fecha{this, status};
    status->SetMaximo(0, 3);
    status->SetPosicao(0, 0);
    status->SetTexto(0, "Atualizando configurações MTE");
    status->SetPodeCancelar(false);
    status->Inicia();

    DbContext& db = Servico<DbContext>();
    try {
        TLogEvent log(this, "", taProcesso);
        log.AddAcao("Configurações padrões de modelos de rescisão foram restauradas pelo usuário: " +
                    std::to_string(Host().Usuario().codigo) + " " + confirmou->nome);
        TEtapaRestauraMTE etapa = TEtapaRestauraMTE::Grupos;
        TGravaConfiguracaoRescisaoMTE::Restaura(
            db,
            [&](TEtapaRestauraMTE agora) {
                if (agora != etapa) {
                    etapa = agora;
                    status->SetPosicao(0, agora == TEtapaRestauraMTE::Complementos ? 1 : 2);
                    status->SetTexto(0, agora == TEtapaRestauraMTE::Complementos ? "Atualizando histórico de complementos"
                                                                                 : "Atualizando configuracões de verbas MTE");
                }
                status->Update();
            },
            log.ComandoLogger());
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(std::string(kNaoRestaurou) + "\n" + e.what());
    }
    status->SetPosicao(0, 3);
    status->Update();
    // What is on screen shows as stored now.
    if (fcConfig->Estado() == TEstadoRegistro::Alteracao) fcConfig->Localiza();
}

}  // namespace pm
