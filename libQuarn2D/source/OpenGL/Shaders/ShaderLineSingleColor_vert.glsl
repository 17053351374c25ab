#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in float position;
uniform mat4 mvp;
uniform float zoom;
uniform float positionOffset;
out float vPosition;

void main()
{
    gl_Position = mvp * vertex;
    vPosition = (position + positionOffset) * zoom;
}
