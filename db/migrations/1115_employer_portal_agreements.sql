-- Emergency-programme agreements (BEm) exported to the employer portal: one row per company,
-- employee and agreement start, so that a later run can tell when the agreement was sent.
CREATE TABLE KPX_BASE_TEMPREGADORWEB_EXP (
    BDCODEMP          INTEGER NOT NULL,
    BDCODCOL          INTEGER NOT NULL,
    BDDATAACORDO      DATE NOT NULL,
    BDTIPOINSCRICAO   INTEGER,        -- 1 CNPJ, 2 CEI
    BDTIPOADESAO      INTEGER,        -- 1 reduction of hours and salary, 0 suspension
    BDDIASDURACAO     INTEGER,
    BDTIPOCONTA       INTEGER,
    BDDATAEXP         DATE NOT NULL,
    BDDATAADM         DATE,
    BDDATANASC        DATE,
    BDHORAEXP         TIME NOT NULL,
    BDINSCRICAO       VARCHAR(20),
    BDCNO             VARCHAR(20),
    BDCPF             VARCHAR(14),
    BDPIS             VARCHAR(20),
    BDNOME            VARCHAR(150),
    BDNOMEMAE         VARCHAR(150),
    BDCODBANCO        VARCHAR(10),
    BDAGENCIA         VARCHAR(10),
    BDDVAGENCIA       VARCHAR(2),
    BDCONTA           VARCHAR(20),
    BDDVCONTA         VARCHAR(2),
    BDARQUIVO         VARCHAR(400),
    BDPERCREDUCAO     NUMERIC(18,4),
    BDULTSALARIO      NUMERIC(18,4),
    BDPENSALARIO      NUMERIC(18,4),
    BDANTSALARIO      NUMERIC(18,4),
    BDDATAANTECIPACAO DATE,
    BDTIPOARQUIVO     INTEGER,        -- 0 new agreement, 3 shortened validity
    CONSTRAINT PK_KPX_BASE_TEMPREGADORWEB_EXP PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATAACORDO)
);

-- Retirement of the employee: retired workers take no part in the emergency programme.
ALTER TABLE KPX_EMP_TCOL_HIST ADD BDDATAAPOSENTADORIA DATE;

-- The monthly INSS bases of the employees, one row per employee and competence.
CREATE VIEW VW_KPXF_EMP_TFICHAINSS (BDCODEMP, BDCODCOL, BDREFFINSS, BDBINSSMES) AS
SELECT F.BDCODEMP, F.BDCODCOL, F.BDREF_FINSS, F.BDBINSSN_FINSS
FROM KPXF_EMP_TFICHAINSS F;

-- The remunerations of the stored normal payrolls of the three months before a competence, the
-- latest first: the salary base or the INSS base, whichever is greater.
SET TERM ^ ;
CREATE PROCEDURE SP_KPXF_SEGDESEMPREGO3MESES (PCODEMP INTEGER, PCODCOL INTEGER, PREF INTEGER, PTIPO INTEGER)
RETURNS (BDREFFN INTEGER, BDMAIORREMUNERACAO NUMERIC(18,4))
AS
DECLARE VARIABLE VINICIO DATE;
BEGIN
    VINICIO = DATEADD(-3 MONTH TO CAST((PREF / 100) || '-' || MOD(PREF, 100) || '-01' AS DATE));
    FOR SELECT F.BDREFFN,
               CASE WHEN COALESCE(F.BDSALBASEFN, 0) > COALESCE(F.BDBINSSFN, 0) THEN COALESCE(F.BDSALBASEFN, 0)
                    ELSE COALESCE(F.BDBINSSFN, 0) END
        FROM KPXF_EMP_TFOLHANORMAL F
        WHERE F.BDCODEMP = :PCODEMP AND F.BDCODCOL = :PCODCOL AND F.BDREFFN < :PREF
          AND F.BDREFFN >= EXTRACT(YEAR FROM :VINICIO) * 100 + EXTRACT(MONTH FROM :VINICIO)
        ORDER BY F.BDREFFN DESC
        INTO :BDREFFN, :BDMAIORREMUNERACAO
    DO SUSPEND;
END^
SET TERM ; ^
