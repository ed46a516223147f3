#include "obligations/monthly/TfrDadosProcessoSefip.h"

#include "obligations/monthly/TfrExportacaoSefip.h"
#include "platform/core/Texts.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

namespace pm {

TfrDadosProcessoSefip::TfrDadosProcessoSefip(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Dados do processo para exportação");
    lbProcesso = Add<TLabel>("lbProcesso");
    lbProcesso->SetCaption("Número do processo:");
    edProcesso = Add<TEdit_Codigo_Padrao>("edProcesso");
    edProcesso->SetAceitaVazio(true);
    edProcesso->SetMaxLength(11);
    edProcesso->OnExit = Method(this, &TfrDadosProcessoSefip::edProcessoExit);
    lbAno = Add<TLabel>("lbAno");
    lbAno->SetCaption("Ano do processo:");
    edAno = Add<TEdit_Codigo_Padrao>("edAno");
    edAno->SetAceitaVazio(true);
    edAno->SetMaxLength(4);
    edAno->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { edAnoKeyDown(s, k, sh); };
    edAno->OnExit = Method(this, &TfrDadosProcessoSefip::edAnoExit);
    lbVara = Add<TLabel>("lbVara");
    lbVara->SetCaption("Vara/JCJ:");
    edVara = Add<TEdit_Codigo_Padrao>("edVara");
    edVara->SetAceitaVazio(true);
    edVara->SetMaxLength(5);
    edVara->OnEnter = Method(this, &TfrDadosProcessoSefip::edVaraEnter);
    edVara->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { edVaraKeyDown(s, k, sh); };
    spConfirmar = Add<TSpeedButton>("spConfirmar");
    spConfirmar->SetCaption("Confirmar");
    spConfirmar->OnClick = Method(this, &TfrDadosProcessoSefip::spConfirmarClick);
    spCancelar = Add<TSpeedButton>("spCancelar");
    spCancelar->SetCaption("Cancelar");
    spCancelar->SetVisible(false);
    if (TfrExportacaoSefip* e = Exportacao()) {
        edProcesso->SetText(e->FProcesso);
        edAno->SetText(e->FAno == 0 ? "" : std::to_string(e->FAno));
        edVara->SetText(e->FVara);
    }
}

TfrExportacaoSefip* TfrDadosProcessoSefip::Exportacao() const { return dynamic_cast<TfrExportacaoSefip*>(Owner()); }

void TfrDadosProcessoSefip::edProcessoExit(TObject*) {
    if (edProcesso->GetExitAcima()) return;
    if (Trim(edAno->Text()) == "0") {
        edAno->SetAceitaVazio(true);
        edAno->SetText("");
    }
    edAno->SetFocus();
}

void TfrDadosProcessoSefip::edAnoKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN || key == VK_DOWN || (key == VK_TAB && !shift.Contains(ssShift))) {
        moveuPorTecla_ = true;
        edAno->SetAceitaVazio(false);
    }
}

void TfrDadosProcessoSefip::edAnoExit(TObject*) {
    if (edAno->GetExitAcima()) return;
    edAno->SetAceitaVazio(false);
    moveuPorTecla_ = true;
    edVara->SetFocus();
}

void TfrDadosProcessoSefip::edVaraEnter(TObject*) {
    if (!moveuPorTecla_) edAno->SetFocus();
}

void TfrDadosProcessoSefip::edVaraKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN || key == VK_DOWN || (key == VK_TAB && !shift.Contains(ssShift))) {
        key = 0;
        spConfirmar->Click();
    }
}

void TfrDadosProcessoSefip::spConfirmarClick(TObject*) {
    if (TfrExportacaoSefip* e = Exportacao()) {
        e->FProcesso = std::string(Trim(edProcesso->Text()));
        const std::string ano = OnlyDigits(edAno->Text());
        e->FAno = ano.empty() ? 0 : std::stoi(ano);
        e->FVara = std::string(Trim(edVara->Text()));
        e->FPodeContinuarExportacao = true;
    }
    edAno->SetAceitaVazio(false);
    SetModalResult(mrOk);
}

}  // namespace pm
