#pragma once
#include <string>
#include <vector>

#include "frame/tables/TableDownloadOffer.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/paycontrols/tables/TInssDadosMGR.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_Grid_Detalhe_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

struct SqlCommand;
struct TCompetenciaImportadaInss;

// "Tabela de cálculo do INSS (faixas)": the competences of an INSS table (the master record) and
// their bands (the details), typed one after the other. A new competence may be fetched from the
// maker's site instead; support staff (administrators, with the host's "ManutencaoTabelas"
// switch on) also get a menu that clears the table or imports its bands from AUXILIAR.TXT.
class TfrCadTabInssDados : public TfrDigitacao_Padrao_Grid_Detalhe_VEK {
public:
    explicit TfrCadTabInssDados(TComponent* owner);

    TSpeedButton* spAtuTabela;
    TLabel* lbCODINSS;
    TEdit_Codigo_Search_VEK* edCODINSS;
    TLabel* lbREFINSS;
    TEdit_Competencia_VEK* dtREFINSS;
    TLabel* lbEmVigor;
    TLabel* lbTabelaProgressiva;
    TLabel* InfINSS;
    TPanel* pnDetalhe;
    TLabel* lbOrdem;
    TEdit_Codigo_Search_Folha* edOrdem;
    TLabel* lbFaixa;
    TEdit_Numerico_Padrao_VEK* edFaixa;
    TLabel* lbAliquota;
    TEdit_Numerico_Padrao_VEK* edAliquota;
    TLabel* lbParcelaDeduzir;
    TEdit_Numerico_Padrao_VEK* edParcelaDeduzir;
    TFieldsContainerFolha* fieldsContainerINSS;
    TFieldsContainerFolha* fieldsContainerINSSFaixas;
    // The maintenance menu; null when the screen was created without it.
    TPopupMenu* pmFuncoesVEK = nullptr;
    TMenuItem* pmLimparBase = nullptr;
    TMenuItem* pmImportarTabela = nullptr;

    // Opened with [a control holding the table code, a control holding the competence "MM/YYYY"].
    void SetListaObj(const TListaObj& lista) override;

    void dtREFINSSEnter(TObject* sender);
    void dtREFINSSExit(TObject* sender);
    void fieldsContainerINSSAfterInsert(TObject* sender);
    void spAtuTabelaClick(TObject* sender);
    void edFaixaEnter(TObject* sender);
    void edFaixaExit(TObject* sender);
    void edAliquotaKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void fieldsContainerINSSFaixasBeforeConfirmation(TObject* sender);
    void fieldsContainerINSSFaixasAfterConfirmation(TObject* sender);
    void pmLimparBaseClick(TObject* sender);
    void pmImportarTabelaClick(TObject* sender);

protected:
    TDAOFactory* SetDAOFactory() override;
    void SetGridConsulta() override;
    void FormCreate() override;
    void FormShow() override;

private:
    void AplicaTabelaProgressiva();
    bool FaixaJaExiste() const;
    void VerificaFaixaAoSair();
    // The table code typed, after telling the person to give one when there is none (0 then).
    int CodigoInformado(const char* mensagem);
    void CriaMenuManutencao();
    // After the table changed under it: the same table, no competence, nothing pending.
    void RecomecaNaTabela();
    // The audit entry of an import of the file at `caminho` into table `codigo`.
    SqlCommand RegistroImportacao(int codigo, const std::string& caminho, const std::vector<TCompetenciaImportadaInss>& competencias);

    TInssFaixasMGR* grade_ = nullptr;
    TInssDadosMGR* dados_ = nullptr;
    TInssFaixasMGR* faixas_ = nullptr;
    TableDownloadOffer oferta_;
};

}  // namespace pm
