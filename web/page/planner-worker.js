// Placeholder until the planner's worker is written.
import { receiveCore } from './worker-core.js';

receiveCore();
