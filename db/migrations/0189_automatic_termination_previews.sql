-- The rows of the automated termination previews: the outcome of each request, written by the
-- preview screens as they run unattended. BDMSGERRO keeps every check that failed, one a line.

CREATE TABLE KXPF_EMP_CALC_AUTO_PREV_RESC (
    BDCHAVE       INTEGER NOT NULL,
    BDERRO        VARCHAR(5) DEFAULT 'FALSE',
    BDMSGERRO     BLOB SUB_TYPE TEXT,
    BDPROCESSADO  VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_KXPF_EMP_CALC_AUTO_PREV_RESC PRIMARY KEY (BDCHAVE)
);
