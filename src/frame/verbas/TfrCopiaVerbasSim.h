#pragma once
#include <string>
#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TGroupBox;
class TSpeedButton;
struct TDescritorCopiaVerbas;

// The copy of every verba sim of one entity (an employee, a cost centre, a company, a function,
// a termination preparation, a union) to another of the same kind: the origin comes from the
// entry screen that opens the dialog, the destination is typed. spOK checks both (each key
// required, origin and destination different) and copies in one transaction; the destination's
// verba of the same start is replaced. Each member is this class on its row of the copy table,
// registered under the row's class name.
class TfrCopiaVerbasSim : public TfrSimples_VEK {
public:
    TfrCopiaVerbasSim(TComponent* owner, const TDescritorCopiaVerbas& copia);

    std::string ClassName() const override;

    void SetListaObj(const TListaObj& lista) override;

    TGroupBox* gbDe;
    TGroupBox* gbPara;
    std::vector<TEdit_Codigo_Search_VEK*> edOrigem;  // in key order
    std::vector<TEdit_Codigo_Search_VEK*> edDestino;
    TSpeedButton* spOK;

    void spOKClick(TObject* sender);

    // The rows of the copy dialogs, one per entity; Error for a class of none.
    static const std::vector<TDescritorCopiaVerbas>& Copias();

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(TCloseAction& action) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The checks, in order; false after telling the first fault and focusing its field.
    bool ExecutarProcesso();
    void ProcessoConfirma();

    const TDescritorCopiaVerbas* copia_;
    const TDescritorVerbas* membro_;
    TWeakRef<TForm> dono_;  // the opener, disabled while the dialog is open
};

// One copy dialog: its class, menu title and caption, the verbas-sim member it copies, the label of each
// key, the message of each required key (origin then destination, key by key) and the refusal of
// an origin equal to the destination.
struct TDescritorCopiaVerbas {
    std::string classe;
    std::string menu;
    std::string caption;
    std::string membro;
    std::vector<std::string> legendas;
    std::vector<std::string> obrigatorios;
    std::string igual;
};

}  // namespace pm
