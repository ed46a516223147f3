#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/verbas/nao/TCamposVN.h"
#include "frame/verbas/nao/TMembroVN.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TCheckBox;
class TEdit_Codigo_Search_VEK;
class TEdit_Competencia_VEK;
class TLabel;
class TMemo;

// The grid editor of one entity's verbas não (a verba kept out for a range of competences, with
// its vacation and 13th-salary flags and its condition). The grid lists the entity's rows; the
// row chosen (click, arrows, navigation buttons) shows in the fields. OK writes what is typed: a
// row of the same verba and competences is updated (the one shown when it is that one), else a new
// row is inserted; spExcluir deletes the row shown after asking. Each statement touches exactly
// one row, by its whole stored key, and lands with its audit entry; every value is bound and the
// table and column names come only from the member's field map. A statement the database refuses
// is told with what it said.
//
// Members (TfrCadVerbasNaoSind ...) fill the field map (SetCamposTabela) and make the two table
// managers, for the statements and for the listing.
class TfrCadVerbasNao : public TfrCadastro_Padrao_VEK {
public:
    static constexpr const char* kCompetenciaVazia = "  /    ";
    static constexpr const char* kSemEntidade = "Nenhuma entidade informada para as verbas não.";

    TLabel* lbCodVerba;
    TEdit_Codigo_Search_VEK* edCodVerba;
    TSpeedButton* spConsulta_Verbas;
    TLabel* lbRefInicial;
    TEdit_Competencia_VEK* edRefInicial;
    TLabel* lbRefFinal;
    TEdit_Competencia_VEK* edRefFinal;
    TCheckBox* ckFerias;
    TCheckBox* ck13Salario;
    TLabel* lbFormula;
    TMemo* phleFormula;
    TGrid_Padrao_VEK* dbgVerbasNao;
    TLabel* lbMostraFormula;
    TMemo* mmMostraFormula;

    const TCamposVN& Campos() const { return *campos_; }

    // The fields from the row of the grid `registro` (-1: none, the fields cleared).
    void SetDados(int registro);
    void edCodVerbaExit(TObject* sender);
    void dbgVerbasNaoMostraDado(TObject* sender, const std::string& coluna, const DbValue& valor, std::string& texto);
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spNovoClick(TObject* sender);

protected:
    TfrCadVerbasNao(TComponent* owner, const TMembroVN& membro, int64_t plano, int64_t codigo, std::string nome);

    // The manager of the statements (kept with Possui).
    TDAOFactory* SetDAOFactory() override = 0;
    // The manager of the listing (kept with Possui).
    virtual TDAOFactory* SetDAOFactoryCons() = 0;
    // The rows of the member's table for its entity, with the columns the map names and the
    // stored key, the condition last (the grid hides it).
    virtual SqlCommand GetSqlConsulta() = 0;
    virtual void SetCamposTabela(TCamposVN& campos) = 0;

    // What every member's SetCamposTabela writes: its columns and the entity it was made with.
    void PreencheCampos(TCamposVN& campos) const;
    // What every member's GetSqlConsulta gives: the listing built from the map.
    SqlCommand ConsultaDoMapa() const;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The entity's conditions ("and <plan> = ? and <key> = ?") over the table.
    void CondicoesEntidade(std::string& sql, DbParams& params) const;
    // "<k1> = ? and ..." of the whole stored key of the listed row `registro`.
    SqlCommand ChaveDoRegistro(int registro) const;
    void AbreListagem();
    void Navega(int registro);
    // Runs one write and its audit entry in one transaction; the database's refusal is told after `falha`.
    void Grava(const SqlCommand& comando, int tipoLog, const std::vector<std::string>& linhas, const char* falha);
    std::vector<std::string> LinhasLog(const char* titulo) const;

    const TMembroVN* membro_;
    int64_t plano_;
    int64_t codigo_;
    TDAOFactory* comandos_ = nullptr;
    TDAOFactory* listagem_ = nullptr;
    std::unique_ptr<TCamposVN> campos_;
};

}  // namespace pm
