-- An INSS competence takes its bands with it, in the statement that deletes it, as the IR
-- competence rows do (KPXF_TABELAS_TIRDADOS_AD): whoever deletes a competence (the consult, the
-- entry screen, a download replacing it) leaves no band behind to come back with a competence
-- typed again.

-- First the bands that deletions made before left behind.
DELETE FROM KPXF_TABELAS_TINSSFAIXAS F
 WHERE NOT EXISTS (SELECT 1 FROM KPXF_TABELAS_TINSSDADOS D
                    WHERE D.BDCODINSS = F.BDCODINSS AND D.BDREFINSS = F.BDREFINSS);

SET TERM ^ ;
CREATE TRIGGER KPXF_TABELAS_TINSSDADOS_AD FOR KPXF_TABELAS_TINSSDADOS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM KPXF_TABELAS_TINSSFAIXAS WHERE BDCODINSS = OLD.BDCODINSS AND BDREFINSS = OLD.BDREFINSS;
END^
SET TERM ; ^
