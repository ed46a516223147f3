#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "obligations/monthly/TConsultaArquivosSefip.h"
#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TComboBox;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Diretorio_Padrao_VEK;
class TLabel;

// "Salvar arquivos já exportados da sefip": the stored SEFIP exports written back to disk, one
// "sefip.re" per stored file below the destination, in a tree per type, competence, (payment
// competence and complementary kind,) collection code and modality.
class TfrProcessoSalvaArquivoExportadoSefip : public TfrProcesso_Padrao_VEK {
public:
    explicit TfrProcessoSalvaArquivoExportadoSefip(TComponent* owner);

    TLabel* lbCodEmp;
    TEdit_Codigo_Search_VEK* edCodEmp;
    TLabel* lbCodImp;
    TEdit_Codigo_Search_VEK* edCodImp;
    TLabel* lbTipo;
    TComboBox* cbTipo;
    TLabel* lbModalidade;
    TComboBox* cbModalidade;
    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;
    TLabel* lbRefFinal;
    TEdit_Date_Padrao_VEK* edRefFinal;
    TCheckBox* ckApenasUltimaExportacao;
    TLabel* lbChaveArquivo;
    TEdit_Codigo_Padrao* edChaveArquivo;
    TLabel* lbDiretorio;
    TEdit_Diretorio_Padrao_VEK* edDiretorio;

    void edChaveArquivoChange(TObject* sender);

    // What the fields say of the stored files to save.
    TConsultaArquivosSefip::Filtro Filtro() const;
    // The folder of a stored header (a row of KPX_ARQ_EXP_SEFIP) below the destination.
    static std::vector<std::string> Niveis(const DbRows& cabecalhos, size_t linha);

protected:
    void FormShow() override;
    void InicioProcesso() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

private:
    std::filesystem::path Destino() const;
    DbRows cabecalhos_;
    bool FArquivoVazio = true;
    bool concluido_ = false;
    // The folders written in this run: a second stored file for one of them gets its key as a level.
    std::vector<std::filesystem::path> pastas_;
};

}  // namespace pm
