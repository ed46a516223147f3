#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;

// The SEFIP files the exports stored (KPX_ARQ_EXP_SEFIP) and their lines (KPX_ARQ_EXP_SEFIP_REG),
// each read in a read transaction of its own.
class TConsultaArquivosSefip {
public:
    // Which stored files: one by its key, or those of the tax code, competences, kind and modality
    // given (each left out when absent), only the last export of each when asked; of the companies
    // selected, when any is (a file with lines of no company is of every company).
    struct Filtro {
        std::optional<int64_t> chave;
        std::optional<int64_t> imposto;
        int competenciaInicial = 0;
        int competenciaFinal = 0;
        std::optional<int> tipo;
        std::optional<std::string> modalidade;
        bool apenasUltimaExportacao = false;
        TSelecaoCodigos empresas;
    };

    // The stored file of the key; no row when there is none.
    static DbRows Arquivo(DbContext& db, int64_t chave);
    // The stored files that pass the filter, by competence and key.
    static DbRows Arquivos(DbContext& db, const Filtro& filtro);
    // The lines of a stored file in their order; with companies selected, those of no company and
    // those of the companies, and none when no line of the file is of them.
    static std::vector<std::string> Registros(DbContext& db, int chave, const TSelecaoCodigos& empresas);
};

}  // namespace pm
