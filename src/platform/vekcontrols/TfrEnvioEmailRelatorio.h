#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/ReportOutput.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TScreenUserConfig;

// "Enviar por e-mail": the report's e-mail before it goes. The e-mail of the whole report asks to
// whom (addresses separated by ";" or ","), its subject and its text; the e-mail to each employee
// takes every address from the report, so it asks only the file type. The addresses and the file
// type the person chose last on the report come back (kept under the report's screen name, for
// his user); a file type held by the company's default configuration is shown and not changed.
class TfrEnvioEmailRelatorio : public TfrSimples_VEK {
public:
    // The name under which the company's default configuration keeps the file type.
    static constexpr const char* kTipoArquivo = "cbTipoArq";

    // `tela`: the report's screen name (empty: nothing is kept); `porColaborador`: each employee
    // gets his own file.
    TfrEnvioEmailRelatorio(TComponent* owner, const std::string& tela, bool porColaborador);

    TLabel* lbPara;
    TEdit* edPara;
    TLabel* lbAssunto;
    TEdit* edAssunto;
    TLabel* lbMensagem;
    TMemo* mmMensagem;
    TLabel* lbColaboradores;
    TLabel* lbTipoArq;
    TComboBox* cbTipoArq;
    TButton* btEnviar;
    TButton* btCancelar;
    TScreenUserConfig* ScreenUserConfig;

    // Checks the addresses (the e-mail of the whole report), keeps the person's choices and
    // closes with mrOk; an address missing or wrong is told and the dialog stays.
    void btEnviarClick(TObject* sender);

    // The subject and text the dialog starts with.
    void SetMensagem(const std::string& assunto, const std::string& texto);
    // The file type the company's default holds: set, and the combo disabled.
    void FixaTipoArquivo(int posicao);

    std::vector<std::string> Destinatarios() const { return Enderecos(edPara->Text()); }
    std::string Assunto() const;
    std::string Texto() const;
    report::ReportFormat Formato() const;
    // The addresses typed: separated by ";" or ",", blanks around them dropped.
    static std::vector<std::string> Enderecos(std::string_view texto);
    // What is wrong with the addresses of the whole report's e-mail; empty when they can go.
    static std::string ConfereDestinatarios(const std::vector<std::string>& para);

private:
    bool porColaborador_;
};

}  // namespace pm
