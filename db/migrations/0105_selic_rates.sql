-- Selic rates by competence (percent in the month), under the code of the index the person
-- chose for them, as the download of statutory tables writes them.
CREATE TABLE KPXF_TABELAS_TSELIC (
    BDCODIND    INTEGER NOT NULL,
    BDREFSELIC  INTEGER NOT NULL,
    BDTAXASELIC NUMERIC(18,4) NOT NULL,
    PRIMARY KEY (BDCODIND, BDREFSELIC)
);
