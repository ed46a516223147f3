-- Types of loose payroll (folha avulsa): user-defined kinds of a payroll paid outside the month
-- (BDCODCTP: the calculation kind the type is calculated as). The IR data and reductions of the
-- loose-payroll kind name one of them in BDCODTCA.
CREATE TABLE KPX_BASE_TTIPOCALCAVUL (
    BDCODTCA  INTEGER NOT NULL,
    BDDESCTCA VARCHAR(100) NOT NULL,
    BDCODCTP  INTEGER DEFAULT 0,
    PRIMARY KEY (BDCODTCA)
);

SET TERM ^ ;
-- A band typed on the bands screen names only its competence row (BDCODDIR): it takes the row's
-- competence and calculation kind, which the engines select the bands by.
CREATE TRIGGER KPXF_TABELAS_TIRFAIXAS_BIU FOR KPXF_TABELAS_TIRFAIXAS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NEW.BDREFIR IS NULL) THEN
        SELECT D.BDREFIR, COALESCE(D.BDTIPOCALCFIR, 0)
          FROM KPXF_TABELAS_TIRDADOS D
         WHERE D.BDCODIR = NEW.BDCODIR AND D.BDCODDIR = NEW.BDCODDIR
          INTO NEW.BDREFIR, NEW.BDTIPOCALCFIR;
END^

-- The bands keep the competence and kind of their row when the row changes them.
CREATE TRIGGER KPXF_TABELAS_TIRDADOS_AU FOR KPXF_TABELAS_TIRDADOS
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
    IF (NEW.BDREFIR IS DISTINCT FROM OLD.BDREFIR OR NEW.BDTIPOCALCFIR IS DISTINCT FROM OLD.BDTIPOCALCFIR) THEN
        UPDATE KPXF_TABELAS_TIRFAIXAS
           SET BDREFIR = NEW.BDREFIR, BDTIPOCALCFIR = COALESCE(NEW.BDTIPOCALCFIR, 0)
         WHERE BDCODIR = NEW.BDCODIR AND BDCODDIR = NEW.BDCODDIR;
END^

-- A competence row takes its bands with it: the download replaces a competence by deleting it and
-- writing it again under a new code, which would otherwise leave the old bands behind, unreachable.
CREATE TRIGGER KPXF_TABELAS_TIRDADOS_AD FOR KPXF_TABELAS_TIRDADOS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM KPXF_TABELAS_TIRFAIXAS WHERE BDCODIR = OLD.BDCODIR AND BDCODDIR = OLD.BDCODDIR;
END^
SET TERM ; ^
