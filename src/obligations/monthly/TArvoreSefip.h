#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pm {

// The folder tree of one SEFIP export, built beside the tree it replaces: the files go into a new
// tree next to the final one, and only when every file is written does the new tree take the
// final name (the earlier tree goes then). A run that fails or is killed leaves the earlier tree
// as it was; a new tree left behind by a killed run is removed by the next one.
class TArvoreSefip {
public:
    explicit TArvoreSefip(std::filesystem::path destino);
    ~TArvoreSefip();
    TArvoreSefip(const TArvoreSefip&) = delete;
    TArvoreSefip& operator=(const TArvoreSefip&) = delete;

    const std::filesystem::path& Destino() const { return destino_; }
    // Where the new tree is being built.
    const std::filesystem::path& Novo() const { return novo_; }

    // The folder of a file below the tree (its levels relative to the tree), created; the folder
    // a file already took in this run is never given again: the later file gets a further level
    // `desempate` (its company, or its stored key). Returns the folder inside the new tree.
    std::filesystem::path Pasta(const std::vector<std::string>& niveis, const std::string& desempate);
    // The final folders of the files in the order they were given, each once.
    std::vector<std::filesystem::path> PastasFinais() const;

    // Puts the new tree in place of the earlier one.
    void Conclui();

private:
    std::filesystem::path destino_;
    std::filesystem::path novo_;
    std::vector<std::filesystem::path> relativas_;
    bool concluida_ = false;
};

}  // namespace pm
