-- Whether a pay item is part of an intermittent worker's remuneration, the one the average of the
-- notice of an intermittent contract is taken from.
ALTER TABLE KPX_BASE_TVERBAS ADD BDREMINTERMVER VARCHAR(5) DEFAULT 'FALSE' NOT NULL;
