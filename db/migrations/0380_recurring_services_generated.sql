-- The last competence a recurring service was generated for: the generation goes on from the
-- month after it, so a generated service the user deleted or moved is not generated again.
ALTER TABLE KPX_BASE_TSERV_PERIODO ADD BDREFULTGERADA INTEGER DEFAULT 0;
