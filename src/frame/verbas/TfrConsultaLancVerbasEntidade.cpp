#include "frame/verbas/TfrConsultaLancVerbasEntidade.h"

#include "frame/verbas/espelhos/TfrCadVEspMembro.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The form a control or form belongs to.
TForm* FormDe(TComponent* componente) {
    if (auto* form = dynamic_cast<TForm*>(componente)) return form;
    if (auto* controle = dynamic_cast<TControl*>(componente)) return controle->ParentForm();
    return nullptr;
}

// A value of the row into the opener's control of that name; a date part 0 empties its edit.
void Escreve(TForm& form, const std::string& nome, const DbValue& valor) {
    auto* controle = dynamic_cast<TControl*>(form.FindComponent(nome));
    if (controle == nullptr) return;
    if (auto* check = dynamic_cast<TCheckBox*>(controle)) {
        check->SetChecked(!valor.IsNull() && valor.AsFlag());
        return;
    }
    if (dynamic_cast<TEdit_Codigo_Padrao*>(controle) != nullptr && !valor.IsNull() && valor.AsInt64() == 0) {
        controle->SetText("");
        return;
    }
    controle->SetText(valor.IsNull() ? std::string() : valor.AsString());
    if (auto* busca = dynamic_cast<TEdit_Codigo_Search_VEK*>(controle)) busca->AtualizaDescricao();
}

}  // namespace

TfrConsultaLancVerbasEntidade::TfrConsultaLancVerbasEntidade(TComponent* owner, const TDescritorVerbas& descritor)
    : TfrConsulta_Padrao_VEK(owner), descritor_(&descritor) {
    const TDescritorVerbas& d = descritor;
    SetCaption(d.captionConsulta);
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    for (const TChaveEntidade& c : d.chaves) {
        fcVerbas->AddColuna(c.coluna, c.titulo).SetChave().SetVisivel(!d.sequencia);
        fcVerbas->AddColuna(c.colunaNome, c.tituloNome).SetVisivel(!d.sequencia);
    }
    if (d.sequencia) fcVerbas->AddColuna("BDCHAVE", "Chave").SetChave();
    fcVerbas->AddColuna("BDCODVER", "Verba").SetChave(d.DataNaChave());
    fcVerbas->AddColuna("BDDESCVER", d.sequencia ? "Descrição da verba" : "Descrição verba");
    const std::pair<const std::string*, const char*> partes[] = {
        {&d.colDiaIni, "Dia inicial"}, {&d.colMesIni, "Mês inicial"}, {&d.colAnoIni, "Ano inicial"},
        {&d.colDiaFim, "Dia final"},   {&d.colMesFim, "Mês final"},   {&d.colAnoFim, "Ano final"}};
    for (size_t i = 0; i < std::size(partes); ++i)
        fcVerbas->AddColuna(*partes[i].first, partes[i].second).SetChave(i < 3 && d.DataNaChave()).SetDecimais(0);
    if (d.Sim()) {
        if (!d.sequencia) {
            fcVerbas->AddColuna(d.colFormulaRef, "Fórmula referência");
            fcVerbas->AddColuna(d.colFormulaVal, "Fórmula valor");
        }
        mmMostraFormulaRef = Add<TMemo>("mmMostraFormulaRef");
        mmMostraFormulaRef->SetHint("Fórmula referência");
        mmMostraFormulaVal = Add<TMemo>("mmMostraFormulaVal");
        mmMostraFormulaVal->SetHint("Fórmula valor");
    } else {
        if (!d.colFerias.empty()) {
            fcVerbas->AddColuna(d.colFerias, "Não considerar a verba para férias");
            fcVerbas->AddColuna(d.col13, "Não considerar a verba para 13º (Adto., salário, complemento)");
        }
        if (!d.sequencia) fcVerbas->AddColuna(d.colCondicao, "Descrição");
        mmMostraCondicao = Add<TMemo>("mmMostraCondicao");
        mmMostraCondicao->SetHint("Condição");
    }
    fcVerbas->SetPrivilegioForm(d.tela);
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnDblClick = [this](TObject*) { Devolve(); };
    if (d.Sim() && MembroVEspDaTabela(d.tabela) >= 0) {
        spEspelhado->SetVisible(true);
        spEspelhado->SetEnabled(false);
        spEspelhado->OnClick = [this](TObject*) { AbreEspelhos(); };
    }
}

void TfrConsultaLancVerbasEntidade::AbreEspelhos() {
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    if (registro < 0) return;
    PosicionaDAO(registro);
    const TDescritorVerbas& d = *descritor_;
    auto inteiro = [&](const std::string& coluna) { return dao_->FN(coluna).AsLargeInt(); };
    const TChaveEntidade& entidade = d.chaves.back();
    const int64_t plano = d.chaves.size() > 1 ? inteiro(d.chaves.front().coluna) : 0;
    TfrCadVEsp* espelhos =
        CriaEspelhos(this, d.tabela, plano, inteiro(entidade.coluna), std::string(Trim(dao_->FN(entidade.colunaNome).AsString())),
                     static_cast<int>(inteiro("BDCODVER")), static_cast<int>(inteiro(d.colDiaIni)),
                     static_cast<int>(inteiro(d.colMesIni)), static_cast<int>(inteiro(d.colAnoIni)));
    if (espelhos == nullptr) return;
    TWeakRef<TForm> ref(espelhos);
    struct Fim {
        TWeakRef<TForm>& ref;
        ~Fim() {
            if (TForm* aberta = ref.Get()) aberta->Free();
        }
    } fim{ref};
    espelhos->ShowModal();
}

TDAOFactory* TfrConsultaLancVerbasEntidade::SetDAOFactory() {
    dao_ = Possui(TVerbasEntidadeMGR::CreateMgr(Servico<DbContext>(), this, false, *descritor_));
    return dao_;
}

TForm* TfrConsultaLancVerbasEntidade::Abridor() const {
    // Opened from a key edit its owner is that edit, and the edit's owner the screen.
    TComponent* dono = Owner();
    for (TComponent* candidato : {dono != nullptr ? dono->Owner() : nullptr, dono}) {
        TForm* form = FormDe(candidato);
        if (form == nullptr) continue;
        const std::string classe = ToUpper(form->ClassName());
        if (classe == ToUpper(descritor_->tela) ||
            (!descritor_->processo.empty() && classe == ToUpper(descritor_->processo)))
            return form;
    }
    return nullptr;
}

bool TfrConsultaLancVerbasEntidade::AbertoDoProcesso() const {
    const TForm* abridor = Abridor();
    return abridor != nullptr && !descritor_->processo.empty() &&
           ToUpper(abridor->ClassName()) == ToUpper(descritor_->processo);
}

std::vector<int64_t> TfrConsultaLancVerbasEntidade::CodigosDoAbridor() const {
    std::vector<int64_t> codigos(descritor_->chaves.size(), 0);
    const TForm* abridor = Abridor();
    // The company's verbas sim list every company unless the process asks for its own.
    if (abridor == nullptr || (!descritor_->processo.empty() && !AbertoDoProcesso())) return codigos;
    for (size_t i = 0; i < codigos.size(); ++i) {
        const auto* edit = dynamic_cast<const TControl*>(abridor->FindComponent(descritor_->chaves[i].edit));
        // The process's company field may hold a list of companies: only a single code filters.
        const std::string texto = edit != nullptr ? std::string(Trim(edit->Text())) : std::string();
        if (texto.empty() || OnlyDigits(texto) != texto || texto.size() > 9) break;
        codigos[i] = std::stoll(texto);
        if (codigos[i] == 0) break;
    }
    return codigos;
}

void TfrConsultaLancVerbasEntidade::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const std::vector<int64_t> codigos = CodigosDoAbridor();
    dao_->SelectConsulta(codigos);
    MontaCaption(codigos);
}

void TfrConsultaLancVerbasEntidade::MontaCaption(const std::vector<int64_t>& codigos) {
    const TCaptionsConsulta& c = descritor_->captions;
    size_t nivel = 0;
    while (nivel < codigos.size() && codigos[nivel] != 0) ++nivel;
    auto nome = [&](size_t i) {
        if (!dao_->IsEmpty()) {
            dao_->First();
            const std::string lido = dao_->FN(descritor_->chaves[i].colunaNome).AsString();
            if (!lido.empty()) return std::string(Trim(lido));
        }
        return std::string(Trim(dao_->NomeChave(i, codigos)));
    };
    auto parte = [&](size_t i) -> std::string {
        const std::string n = nome(i);
        return n.empty() ? std::string() : CaptionPart(std::to_string(codigos[i]), n);
    };
    std::string caption;
    if (nivel == 0) {
        caption = c.todos;
    } else if (nivel == 1 && !c.nivel1.empty()) {
        if (const std::string p = parte(0); !p.empty()) caption = c.nivel1 + p;
    } else if (nivel == 2 && !c.nivel2.empty()) {
        const std::string p1 = parte(1), p0 = parte(0);
        if (!p1.empty() && !p0.empty()) caption = c.nivel2 + p1 + c.ligacao + p0;
    }
    if (!caption.empty()) SetCaption(caption);
}

void TfrConsultaLancVerbasEntidade::RegistroSelecionado(int registro) {
    TfrConsulta_Padrao_VEK::RegistroSelecionado(registro);
    spEspelhado->SetEnabled(registro >= 0);
    auto texto = [&](const std::string& coluna) {
        if (registro < 0 || !grGrid_Padrao_VEK->TemColuna(coluna)) return std::string();
        const DbValue& v = grGrid_Padrao_VEK->Valor(registro, coluna);
        return v.IsNull() ? std::string() : v.AsString();
    };
    if (mmMostraFormulaRef != nullptr) mmMostraFormulaRef->SetText(texto(descritor_->colFormulaRef));
    if (mmMostraFormulaVal != nullptr) mmMostraFormulaVal->SetText(texto(descritor_->colFormulaVal));
    if (mmMostraCondicao != nullptr) mmMostraCondicao->SetText(texto(descritor_->colCondicao));
}

void TfrConsultaLancVerbasEntidade::FormKeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN && shift.Empty() && FocusedControl() == grGrid_Padrao_VEK) {
        key = 0;
        Devolve();
        return;
    }
    TfrConsulta_Padrao_VEK::FormKeyDown(key, shift);
}

bool TfrConsultaLancVerbasEntidade::Devolve() {
    TForm* abridor = Abridor();
    if (abridor == nullptr) return Seleciona();
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    if (registro < 0) return false;
    const TDescritorVerbas& d = *descritor_;
    auto valor = [&](const std::string& coluna) { return dao_->FN(coluna).Value(); };
    PosicionaDAO(registro);
    const bool processo = AbertoDoProcesso();
    std::string foco;
    if (processo) {
        // The process keeps no record: everything it writes comes from the row.
        Escreve(*abridor, "edCODEMP", valor("BDCODEMP"));
        Escreve(*abridor, "edCodVer", valor("BDCODVER"));
        const std::pair<const char*, const std::string*> campos[] = {{"edDiaInicial", &d.colDiaIni},
                                                                     {"edMesInicial", &d.colMesIni},
                                                                     {"edAnoInicial", &d.colAnoIni},
                                                                     {"edDiaFinal", &d.colDiaFim},
                                                                     {"edMesFinal", &d.colMesFim},
                                                                     {"edAnoFinal", &d.colAnoFim},
                                                                     {"edFormulaReferenciaAux", &d.colFormulaRefAux},
                                                                     {"edFormulaReferencia", &d.colFormulaRef},
                                                                     {"edFormulaValor", &d.colFormulaVal}};
        for (const auto& [nome, coluna] : campos) Escreve(*abridor, nome, valor(*coluna));
        foco = "edAnoFinal";
    } else {
        // The keys only: the screen loads the rest of the row when it resolves them.
        for (const TChaveEntidade& c : d.chaves) Escreve(*abridor, c.edit, valor(c.coluna));
        if (d.sequencia) {
            Escreve(*abridor, "edChave", valor("BDCHAVE"));
            foco = "edChave";
        } else {
            Escreve(*abridor, "edCodVer", valor("BDCODVER"));
            Escreve(*abridor, "edDiaInicial", valor(d.colDiaIni));
            Escreve(*abridor, "edMesInicial", valor(d.colMesIni));
            Escreve(*abridor, "edAnoInicial", valor(d.colAnoIni));
            foco = "edAnoInicial";
        }
    }
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
    if (auto* edit = dynamic_cast<TWinControl*>(abridor->FindComponent(foco)); edit != nullptr && edit->CanFocus()) {
        edit->SetFocus();
        TApplication::For(*this).PostKey(edit, VK_RETURN);
    }
    return true;
}

}  // namespace pm
