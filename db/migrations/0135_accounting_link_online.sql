-- The links of the accounting's online integration: which company, employee and competence an
-- accounting entry came from, so that the accounting screens open the calculation behind it.
CREATE TABLE KQMB_BASE_LINK_CONT_ONLINE (
    BDCODLINK   INTEGER NOT NULL,
    BDCODEMP    INTEGER NOT NULL,
    BDCODCOL    INTEGER,
    BDREFLINK   INTEGER,
    BDDESCRICAO VARCHAR(200),
    PRIMARY KEY (BDCODLINK)
);
