-- A general calculation in course, per kind (the lock resource it shares with its individual
-- screen), company and competence: the run holds its row (changed, not committed) for as long as
-- it lasts, so that the same run started on another workstation is refused at once; the engine
-- lets the row go when the run ends or its process dies.
CREATE TABLE KPX_TCALCGERAL_TRAVA (
    BDRECURSO    VARCHAR(100) NOT NULL,
    BDCODEMP     INTEGER NOT NULL,
    BDREFERENCIA INTEGER NOT NULL,  -- YYYYMM
    BDINICIO     TIMESTAMP,
    CONSTRAINT PK_KPX_TCALCGERAL_TRAVA PRIMARY KEY (BDRECURSO, BDCODEMP, BDREFERENCIA)
);

-- Who holds the row above, written (and committed) by the run that holds it, for the message of
-- the run refused; a row left by a run that died is only read, never obeyed.
CREATE TABLE KPX_TCALCGERAL_EXECUTOR (
    BDRECURSO    VARCHAR(100) NOT NULL,
    BDCODEMP     INTEGER NOT NULL,
    BDREFERENCIA INTEGER NOT NULL,
    BDESTACAO    VARCHAR(255),
    BDPROCESSO   INTEGER,
    BDCODUSU     INTEGER,
    BDNOMUSU     VARCHAR(60),
    BDINICIO     TIMESTAMP,
    CONSTRAINT PK_KPX_TCALCGERAL_EXECUTOR PRIMARY KEY (BDRECURSO, BDCODEMP, BDREFERENCIA)
);
